/*
 * Runs the train frame by frame. Update first places the cars with the speed of the frame before,
 * then changes the speed from the pointer and lets the wagons strike, while FixedUpdate picks up
 * parts. The cars are laid out by one running offset, _carsOffset, which grows from the engine
 * backwards through hold and wagons to the end marker. Wagons that stop working are only marked by
 * the other methods; PositionWagons shrinks them and takes them out, so the list can hold wagons
 * with CanWork false.
 */
#include "game/train/Train.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/collection/Ladle.h"
#include "game/collection/ResourceCollectable.h"
#include "game/persistence/GameData.h"
#include "game/train/EndPoint.h"
#include "game/train/TrainEngine.h"
#include "game/train/Wagon.h"
#include "game/train/WagonShake.h"
#include "game/train/WagonsConfig.h"
#include "game/train/Weapon.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/spline/SplineFollower.h"
#include "platform/spline/SplinePositioner.h"
#include "platform/spline/SplineWagon.h"

namespace game {

void Train::Start() {
  // Taken before any boost, as this is the value BreakForceIncrease goes back to.
  _defaultBreakSpeed = breakSpeed;
  if (engine && engine->splineWagon) {
    if (ladleSplineWagon) ladleSplineWagon->Bind(*engine->splineWagon);
    if (endPoint && endPoint->splineWagon) endPoint->splineWagon->Bind(*engine->splineWagon);
  }
  for (Wagon* wagon : wagons) wagon->SetTrain(this, engine ? engine->splineWagon : nullptr);
  wagonsCountChange.Raise(static_cast<int>(wagons.size()));
  maxWagonsCountChange.Raise(maxWagons);
}

void Train::Update() {
  PositionWagons();
  const engine::Input& input = scene().input();
  if (canAccelerate && input.pointerHeld()) {
    // Returning here leaves the speed as it is, and the weapons neither cool down nor strike.
    if (input.pointerOverInterface()) return;  // a finger on a button neither drives nor brakes
    Accelerate(accelerationSpeed);
    ExecuteWeapon();
  } else {
    Accelerate(breakSpeed);
  }
}

void Train::FixedUpdate() { CollectResources(); }

// Serves for braking too, since breakSpeed is negative: at -30, a train at speed 5 reaches 0 in
// about 0.17 seconds. The upper limit is applied last, so it wins if minSpeed is above maxSpeed.
void Train::Accelerate(float acceleration) {
  float speed = _speed + scene().time().deltaTime() * acceleration;
  if (speed < minSpeed) speed = minSpeed;
  if (speed > maxSpeed) speed = maxSpeed;
  _speed = speed;
}

void Train::ExecuteWeapon() {
  const float dt = scene().time().deltaTime();
  for (std::size_t i = 0; i < wagons.size(); ++i) {
    Wagon* wagon = wagons[i];
    // Cooling runs only through this method, so in play a tool's wait stands still while the
    // pointer is up.
    if (wagon->weapon) wagon->weapon->CoolDown(dt);
    wagon->CheckForResources();
  }
}

void Train::UpdateCheckDistance(Wagon& wagon) const {
  const float yaw = wagon.transform().eulerAngles().y;  // 0..360
  // Folds the four sides into one range: a yaw of 135 gives 45 and counts as a corner, 180 gives 0
  // and does not. The distance is worked out from the default each time, so the corner factor
  // never builds up.
  const float inSide = std::fmod(yaw, 90.f);
  const bool inCorner = inSide > kCornerYawFrom && inSide < kCornerYawTo;
  wagon._resourcesCheckDistance = wagon._resourcesDefaultCheckDistance * (inCorner ? kCornerCheckScale : 1.f);
}

void Train::PositionWagons() {
  const float dt = scene().time().deltaTime();
  // This is the phase of the shaking, not a length on the track: at half of maxSpeed and a shaker
  // speed of 6 it grows by 3 a second. A maxSpeed of 0 would divide by zero.
  if (maxSpeed != 0.f) _distanceTravelled += (_speed / maxSpeed) * dt * wagonsShakerSpeed;
  // Added before any car is placed, so the hold, wagons and end marker shift together and their
  // gaps stay the same.
  _carsOffset += _jitter.Range(0.f, kCarsJitter);

  if (engine) {
    if (engine->follower) engine->follower->Move(_speed * dt);
    if (engine->shaker) engine->shaker->Shake(_distanceTravelled);
    // With an engine size of 2, a hold of 1.5 and a spacing of 0.5, the hold sits at 2.5 and the
    // first wagon at 4.5, jitter aside.
    _carsOffset += engine->size + carSpacing;
  }
  if (ladleSplineWagon) {
    ladleSplineWagon->SetOffset(_carsOffset);
    ladleSplineWagon->ApplyOffset();
  }
  if (ladleShaker) ladleShaker->Shake(_distanceTravelled);
  _carsOffset += ladleWagonSize + carSpacing;

  // Removal pass: a wagon that finished shrinking leaves; the one moving into its slot waits for
  // the next frame.
  for (std::size_t i = 0; i < wagons.size(); ++i) {
    Wagon* wagon = wagons[i];
    if (!wagon->CanWork && wagon->ResizeToZero(dt)) RemoveWagonAt(static_cast<int>(i));
  }

  // Placement pass.
  for (Wagon* wagon : wagons) {
    wagon->WeaponAnimation();
    if (wagon->splineWagon) {
      wagon->splineWagon->SetOffset(_carsOffset);
      wagon->splineWagon->ApplyOffset();
    }
    // Adding the wagon's own offset gives each wagon a different phase from its neighbours.
    wagon->SetTraveledDistance(_carsOffset + _distanceTravelled);
    UpdateCheckDistance(*wagon);
    if (wagon->CanWork) {
      _carsOffset += wagon->size + carSpacing;
    } else {
      float progress = 0.f;
      // The gap closes along with the shrinking: with a spacing of 0.5, a progress of 0.5 leaves
      // 0.25. A wagon that has finished adds nothing.
      if (!wagon->ResizeToZero(dt, progress)) _carsOffset += wagon->size + carSpacing * (1.f - progress);
    }
  }

  if (endPoint && endPoint->splineWagon) {
    endPoint->splineWagon->SetOffset(_carsOffset);
    endPoint->splineWagon->ApplyOffset();
  }
  // The offset is a field that is only added to, so without this the next frame would start behind
  // the last car.
  _carsOffset = 0.f;
}

void Train::CollectResources() {
  if (!collectPoint) return;
  scene().System<engine::PhysicsWorld>().OverlapBox(collectPoint->position(), collectSize,
                                                    collectPoint->rotation(), collectMask, _found);
  for (engine::Collider* collider : _found) {
    auto* part = collider->gameObject().GetComponent<ResourceCollectable>();
    if (!part) continue;
    // Asked per part: each part taken may be the one that fills the hold.
    const bool holdFull = ladle && ladle->IsMax();
    // Gold is taken even when the hold is full; other parts are then left where they lie.
    if (part->type == ResourceType::Gold || !holdFull) part->Take(collectPointTarget, this);
  }
}

void Train::AddWagon(Wagon* wagon) {
  if (!wagon) return;
  wagon->SetTrain(this, engine ? engine->splineWagon : nullptr);
  if (wagonsParent) wagon->transform().SetParent(wagonsParent);
  if (engine::Transform* end = GetPointForNewWagon())
    wagon->transform().SetPosition(end->position() + glm::vec3(0.f, kNewWagonHeight, 0.f));
  if (wagon->positioner) wagon->positioner->SetEnabled(true);
  wagons.push_back(wagon);
  if (wagon->splineWagon) {
    wagon->splineWagon->SetOffset(GetOffsetForNewWagon());
    wagon->splineWagon->ApplyOffset();
  }
  if (wagon->positioner) wagon->positioner->Rebuild();
  // Raised after the list has changed, so listeners that read the train see the new wagon.
  wagonsCountChange.Raise(static_cast<int>(wagons.size()));
}

engine::Transform* Train::GetPointForNewWagon() const { return endPoint ? &endPoint->transform() : nullptr; }

float Train::GetOffsetForNewWagon() const {
  float offset = (engine ? engine->size : 0.f) + carSpacing + ladleWagonSize + carSpacing;
  for (const Wagon* wagon : wagons) offset += wagon->size + carSpacing;
  return offset;
}

// Finds the frontmost working wagon below its top level that has a working partner of the same
// level behind it. Levels 3, 1, 2, 1 give level 1 with indices 1 and 3. Without a pair all three
// outputs are 0, which is also a valid index, so callers must check the result.
bool Train::CanMerge(int& mergingLevel, int& wagonIndexForMerge, int& wagonIndexToMerge) const {
  mergingLevel = wagonIndexForMerge = wagonIndexToMerge = 0;
  if (wagons.size() <= 1) return false;
  const int count = static_cast<int>(wagons.size());
  for (int i = 0; i < count; ++i) {
    const Wagon& front = *wagons[static_cast<std::size_t>(i)];
    const int level = front.currentLevel();
    if (level == front.MaxLevel() || !front.CanWork) continue;
    for (int j = i + 1; j < count; ++j) {
      const Wagon& back = *wagons[static_cast<std::size_t>(j)];
      if (back.CanWork && back.currentLevel() == level) {
        mergingLevel = level;
        wagonIndexForMerge = i;
        wagonIndexToMerge = j;
        return true;
      }
    }
  }
  return false;
}

void Train::Merge() {
  int level = 0, i = 0, j = 0;
  if (!CanMerge(level, i, j)) return;
  Wagon* kept = wagons[static_cast<std::size_t>(i)];
  kept->SetLevel(level + 1);
  kept->AnimateBounce();
  wagons[static_cast<std::size_t>(j)]->MergeDisappear();
  // Nothing has been erased yet and the level is already raised, so a listener can use the index
  // to read the new level. The other wagon is further back, so its later removal does not move
  // this index.
  wagonMerged.Raise(i);
}

engine::Transform* Train::GetMainWagon() const { return engine ? &engine->transform() : nullptr; }

glm::vec3 Train::GetCenterPoint() const {
  glm::vec3 sum{0.f};
  int ready = 0;
  for (const Wagon* wagon : wagons) {
    if (!wagon->ReadyForCamera) continue;
    sum += wagon->transform().position();
    ++ready;
  }
  if (ready == 0) {  // nothing to average: aim at the engine rather than divide by zero
    const engine::Transform* main = GetMainWagon();
    return main ? main->position() : glm::vec3(0.f);
  }
  return sum / static_cast<float>(ready);
}

// The wagon button asks on every change of money, so this counts in place rather than building a
// map: a train holds a few dozen wagons at most.
bool Train::CanTakeMoreWagons() const {
  // The limit holds per level, and one full level blocks every new wagon: with maxWagons 3, levels
  // 1, 1, 1, 2 refuse and 1, 1, 2, 2 accept.
  if (wagons.empty()) return maxWagons > 0;
  for (std::size_t i = 0; i < wagons.size(); ++i) {
    const int level = wagons[i]->currentLevel();
    int sameLevel = 0;
    for (const Wagon* wagon : wagons) sameLevel += wagon->currentLevel() == level ? 1 : 0;
    if (sameLevel >= maxWagons) return false;
  }
  return true;
}

void Train::DestroyTheWeakestWagon() {
  Wagon* weakest = nullptr;
  int lowest = 0;
  for (Wagon* wagon : wagons) {
    const int durability = wagon->weapon ? wagon->weapon->Durability() : 0;
    // A strict comparison, so on a tie the wagon nearer the front goes. One without a weapon
    // counts as 0.
    if (!weakest || durability < lowest) {
      weakest = wagon;
      lowest = durability;
    }
  }
  if (!weakest) return;
  weakest->CanWork = false;
  weakest->HideAllVisual();
}

void Train::RemoveWagonAt(int index) {
  if (index < 0 || index >= static_cast<int>(wagons.size())) return;
  Wagon* wagon = wagons[static_cast<std::size_t>(index)];
  wagon->Destroy();
  wagons.erase(wagons.begin() + index);
  wagonsCountChange.Raise(static_cast<int>(wagons.size()));
}

void Train::RemoveWagon(Wagon* wagon) {
  auto found = std::find(wagons.begin(), wagons.end(), wagon);
  if (found == wagons.end()) return;
  wagons.erase(found);
  wagonsCountChange.Raise(static_cast<int>(wagons.size()));
  // Closes the gap at once instead of in the next frame.
  PositionWagons();
}

void Train::IncreaseMaxWagons(int value) {
  maxWagons += value;
  maxWagonsCountChange.Raise(maxWagons);
}

void Train::IncreaseBreakSpeed() { StartRoutine(BreakForceIncrease()); }

engine::Routine Train::BreakForceIncrease() {
  // With the defaults the brake goes from -30 to -60 and returns to the value stored in Start.
  breakSpeed *= kBrakeBoostFactor;
  auto wait = engine::WaitSeconds{kBrakeBoostSeconds};
  co_await wait;
  breakSpeed = _defaultBreakSpeed;
}

bool Train::IsInteractable() const {
  if (maxSpeed <= 0.f) return true;  // a train that cannot move stands still at every station
  // With the default 0.9 and a maxSpeed of 5, a speed of 4 gives 0.8 and can be served, while 4.8
  // gives 0.96 and cannot.
  return _speed / maxSpeed < maxSpeedPercentToInteract;
}

void Train::LoadData(GameData& data) {
  if (engine && engine->follower) engine->follower->SetFraction(data.playerPercentOnRoad);
  maxSpeed = data.maxSpeed;
}

void Train::SaveData(GameData& data) {
  if (engine && engine->follower) data.playerPercentOnRoad = engine->follower->fraction();
  data.maxSpeed = maxSpeed;
}

}  // namespace game
