/*
 * Runs one wagon from set-up through mining and levelling to shrinking away and reuse. Mining goes
 * from CheckForResources through InCurrentRing and WalkRingTo to the weapon, while
 * `_previousDamagedVein` and `_timeSinceLastHit` carry the place in the ring from one call to the
 * next. SetLevel pushes the config's values into the weapon, the label and the look. The weapon's
 * events come back through subscriptions, as a recoil or as the end of work. Two scales are kept
 * apart: appearing scales the wagon's own object, bouncing and shrinking scale the model in
 * `_visual`.
 */
#include "game/train/Wagon.h"

#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "game/common/Ease.h"
#include "game/playfield/DebugLines.h"
#include "game/playfield/Grid.h"
#include "game/playfield/GridSystem.h"
#include "game/playfield/TeckTrack.h"
#include "game/resources/ResourceVein.h"
#include "game/resources/ResourcesSpawner.h"
#include "game/train/Train.h"
#include "game/train/WagonInfo.h"
#include "game/train/WagonShake.h"
#include "game/train/WagonVisual.h"
#include "game/train/WagonsConfig.h"
#include "game/train/WagonsFactory.h"
#include "game/train/Weapon.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/Tween.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/WorldText.h"
#include "platform/spline/SplinePositioner.h"
#include "platform/spline/SplineWagon.h"

namespace game {

namespace {

constexpr glm::vec4 kFoundLineColor{0.f, 1.f, 0.f, 1.f};  // the vein found beside the car
constexpr glm::vec4 kWalkLineColor{1.f, 0.f, 0.f, 1.f};   // each vein walked to
constexpr int kDestroyChips = 14;                          // chips of the destroy effect
constexpr glm::vec4 kDestroyChipColor{0.45f, 0.42f, 0.4f, 1.f};

}  // namespace

void Wagon::Awake() {
  // Reset and ResizeToZero work from this copy, so a length written to `size` later lasts only
  // until one of them runs.
  _startSize = size;
  // The tool sits on a child of this object, so the two go together and the subscriptions with them.
  if (weapon) {
    _durabilityEnd = weapon->onDurabilityEnd.Subscribe([this] { SetUnWorkable(); });
  }
  if (!_spawner) _spawner = scene().FindFirst<ResourcesSpawner>(true);
}

// Seeds the ring walk from the cell on the left, which needs SetTrain to have run with a train
// that has a track; otherwise the previous vein stays as it was.
void Wagon::Start() {
  if (weapon && _shake) _damage = weapon->onDamage.Subscribe([this] { _shake->AnimateWagonRecoil(); });
  ChangePreviousVeinToNewOnLeft();
}

int Wagon::MaxLevel() const { return _config ? _config->maxLevel : 1; }

void Wagon::CheckForResources() {
  // Counts only the time in which this method is called, not all the time since the last strike.
  _timeSinceLastHit += scene().time().deltaTime();
  // The distance follows the car's own right axis, the offset is in world axes. At (10, 0, 5) with
  // yaw 0 and the default values the centre is (8, 0.5, 5).
  const glm::vec3 centre =
      transform().position() - transform().right() * _resourcesCheckDistance + _resourceCheckOffset;
  if (scene().System<engine::PhysicsWorld>().OverlapSphere(centre, _resourcesCheckRadius, _resourcesLayer, _found) == 0)
    return;
  // The sphere reaches into the awake ring behind the current one too; a vein there carries no
  // place in the current ring, so the first vein found that stands in the ring is the one beside.
  ResourceVein* vein = nullptr;
  for (engine::Collider* collider : _found) {
    auto* candidate = collider->gameObject().GetComponent<ResourceVein>();
    if (candidate && InCurrentRing(*candidate)) {
      vein = candidate;
      break;
    }
  }
  if (!vein) return;
  scene().System<DebugLines>().Draw(transform().position(), vein->transform().position(), kFoundLineColor,
                                    kDebugLineSeconds);
  WalkRingTo(*vein);
}

// An index alone proves nothing, as a vein of another ring may carry one that fits; the slot must
// hold this very vein. The range check comes first, so the ring is not read out of bounds.
bool Wagon::InCurrentRing(const ResourceVein& vein) const {
  if (!_spawner) return false;
  const std::vector<ResourceVein*>& ring = _spawner->currentCircleVeins();
  const int index = vein.indexInCircle;
  return index >= 0 && index < static_cast<int>(ring.size()) && ring[static_cast<std::size_t>(index)] == &vein;
}

void Wagon::WalkRingTo(ResourceVein& found) {
  if (!_spawner) return;
  const std::vector<ResourceVein*>& ring = _spawner->currentCircleVeins();
  const int n = static_cast<int>(ring.size());
  if (n == 0) return;

  int steps = 0;
  // With no earlier vein the found one only marks the start: found at index 4, the first strike
  // goes to index 5.
  if (!_previousDamagedVein) {
    _previousDamagedVein = &found;
    steps = 1;
  } else {
    const int d = found.indexInCircle - _previousDamagedVein->indexInCircle;
    if (d == 0) {
      // Still beside the same vein: nothing happens until the timer passes the limit. Then the
      // last vein of the ring becomes the previous one, so the single step lands on index 0.
      if (_timeSinceLastHit > kSecondsToRestartRing) {
        _timeSinceLastHit = 0.f;
        _previousDamagedVein = ring[static_cast<std::size_t>(n - 1)];
        steps = 1;
      }
    } else if (d > 0) {
      // Previous 4 and found 6 give two steps, which try 5 and then 6.
      steps = d;
    } else {
      steps = d + n - 1;  // the ring wrapped past its start
    }
  }

  // Too far to catch up: the veins between are skipped and only the found one is tried. Previous 2
  // and found 9 make 7 steps, above the default 3, so the walk restarts from 8 with one step. For
  // a found index of 0 the one before is the ring's last.
  if (steps > _maxResourcesGap) {
    const int before = found.indexInCircle > 0 ? found.indexInCircle - 1 : n - 1;
    _previousDamagedVein = ring[static_cast<std::size_t>(before)];
    steps = 1;
  } else if (steps < 1) {
    return;
  }

  DebugLines& lines = scene().System<DebugLines>();
  for (int step = 0; step < steps; ++step) {
    // Adding n before the second modulo keeps the slot in range when the previous vein's index is
    // negative. With n = 20, index 19 leads to 0 and index -4 to 17.
    const int k = ((_previousDamagedVein->indexInCircle + 1) % n + n) % n;
    ResourceVein* next = ring[static_cast<std::size_t>(k)];
    if (!next || !next->enabled()) continue;  // a vein switched off keeps its place: the next step tries it again
    if (next->IsDestroyed()) {
      _previousDamagedVein = next;  // a mined cell takes its step in the walk but no strike
      continue;
    }
    if (weapon) weapon->TryDamage(next);
    lines.Draw(transform().position(), next->transform().position(), kWalkLineColor, kDebugLineSeconds);
    // The walk moves on and the timer restarts whatever came of TryDamage, and even without a
    // weapon.
    _previousDamagedVein = next;
    _timeSinceLastHit = 0.f;
  }
}

void Wagon::ChangePreviousVeinToNewOnLeft() {
  // The field's cells are the ones the train's track is laid on.
  const GridSystem* gridSystem = _train && _train->track ? _train->track->gridSystem : nullptr;
  if (!gridSystem || !gridSystem->grid()) return;
  const Grid& grid = *gridSystem->grid();
  int x = 0, y = 0;
  grid.GetXY(transform().position(), x, y);
  const float yaw = glm::radians(transform().eulerAngles().y);
  // Yaw θ turns right (1, 0, 0) into (cos θ, 0, −sin θ), so left becomes (−cos θ, 0, sin θ).
  const glm::vec3 left{-std::cos(yaw), 0.f, std::sin(yaw)};
  // Rounding picks one of the eight neighbouring cells: yaw 0 gives (-1, 0), yaw 90 gives (0, 1)
  // and yaw 45 the diagonal (-1, 1). The grid's y runs along world z.
  const int dx = static_cast<int>(std::round(left.x));  // std::round takes halves away from zero
  const int dz = static_cast<int>(std::round(left.z));
  // Null when the cell holds no vein; the next walk then starts from the vein it finds.
  _previousDamagedVein = dynamic_cast<ResourceVein*>(grid.GetResource(x + dx, y + dz));
}

void Wagon::SetTrain(Train* train, engine::SplineWagon* leader) {
  _train = train;
  if (positioner && train && train->track) positioner->SetSpline(train->track->spline());
  if (splineWagon && leader) splineWagon->Bind(*leader);
}

void Wagon::SetLevel(int level) {
  _currentLevel = level;
  SetValues();
  SetDisplayLevel();
  ChangeVisual();
  // An earlier countdown must not raise the flag for this level: with calls at 0 s and 0.1 s it
  // rises at 0.3 s, not 0.2 s.
  StopRoutine(_countDown);
  _countDown = StartRoutine(CountDown());
}

void Wagon::SetLevel(const WagonsConfig* config, int level) {
  // Stored first, because SetLevel reads the durability and damage from it.
  _config = config;
  SetLevel(level);
}

engine::Routine Wagon::CountDown() {
  auto wait = engine::WaitSeconds{kReadyForCameraDelay};
  co_await wait;
  ReadyForCamera = true;
}

void Wagon::SetValues() {
  int durability = 0;
  float damage = 0.f;
  GetWagonsValues(durability, damage);
  if (weapon) weapon->SetValues(durability, damage, _currentLevel);
}

// Without a config both values come out as 0, and SetValues hands them to the weapon like that.
void Wagon::GetWagonsValues(int& durability, float& damage) const {
  durability = 0;
  damage = 0.f;
  if (!_config) return;
  durability = _config->DurabilityAt(_currentLevel);
  damage = _config->DamageAt(_currentLevel);
}

void Wagon::SetDisplayLevel() {
  if (_lvlText) _lvlText->text = std::to_string(_currentLevel);
}

void Wagon::ChangeVisual() {
  if (_wagonVisual) {
    // Levels count from 1, the colour index from 0.
    _wagonVisual->SetLevelColor(_currentLevel - 1);
    // Must come before WeaponAnimation, which does nothing while the weapon has no visual.
    if (weapon && _wagonVisual->wagonInfo) weapon->visual = _wagonVisual->wagonInfo->WeaponVisual;
  }
  WeaponAnimation();
}

// Call once per frame until it returns true; `_timeToDisappear` must be above zero. With 0.6 s,
// after 0.15 s progress is 0.25 and the model is at half scale; after 0.3 s it is gone while
// `size` is still closing the gap. Progress is not clamped and can end above 1.
bool Wagon::ResizeToZero(float deltaTime, float& progress) {
  _resizeProgress += deltaTime / _timeToDisappear;
  progress = _resizeProgress;
  size = _startSize * (1.f - Ease::OutCubic(_resizeProgress));
  const float modelScale = 1.f - std::clamp(2.f * _resizeProgress, 0.f, 1.f);  // gone at half-way
  if (_visual) _visual->SetLocalScale(glm::vec3(modelScale));
  return _resizeProgress >= 1.f;
}

void Wagon::SetTraveledDistance(float distanceTraveled) {
  if (_shake) _shake->Shake(distanceTraveled);
}

void Wagon::WeaponAnimation() {
  if (!weapon || !weapon->visual) return;
  engine::Transform& tool = *weapon->visual;
  // Multiplying on the right turns the tool about its own Y axis. The step is per call, not per
  // second: 60 calls make a full turn.
  tool.SetLocalRotation(tool.localRotation() * glm::angleAxis(glm::radians(kToolSpinDegrees), glm::vec3(0, 1, 0)));
}

void Wagon::SetUnWorkable() {
  CanWork = false;
  HideAllVisual();
}

// Unlike SetUnWorkable this leaves the model showing, so ResizeToZero can be seen shrinking it.
// Running tweens are stopped first.
void Wagon::MergeDisappear() {
  scene().tweens().CancelAll(gameObject());
  CanWork = false;
}

void Wagon::HideAllVisual() {
  if (_visual) _visual->gameObject().SetActive(false);
}

void Wagon::EnableAllVisual() {
  if (_visual) _visual->gameObject().SetActive(true);
}

void Wagon::AnimateAppear() { AnimateAppear(0.f); }

void Wagon::AnimateAppear(float delay) {
  // Zero at once, not when the tween starts, so the wagon stays unseen during the delay.
  transform().SetLocalScale(glm::vec3(0.f));
  scene()
      .tweens()
      .Scale(gameObject(), glm::vec3(1.f), kAppearSeconds)
      .SetEase(engine::EaseType::OutBack)
      .SetDelay(delay)
      .SetOnComplete([this] { SetDefaultScale(); });
}

void Wagon::AnimateBounce() {
  scene().tweens().CancelAll(gameObject());
  if (!_visual) return;
  scene()
      .tweens()
      .Scale(_visual->gameObject(), glm::vec3(kBounceScale), kBounceSeconds)
      .SetEase(engine::EaseType::OutCubic)
      .SetLoopPingPong(1)
      .SetOnComplete([this] { SetDefaultScale(); });
}

void Wagon::SetDefaultScale() {
  if (_visual) _visual->SetLocalScale(glm::vec3(1.f));
}

void Wagon::Destroy() {
  // The tween callbacks hold `this`, so they are cancelled before the wagon is pooled or leaves
  // the scene.
  scene().tweens().CancelAll(gameObject());
  if (_factory) {
    _factory->ReturnToPool(this);
  } else {
    // Wagons placed with the train have no pool to go back to: they leave the scene.
    scene().Destroy(&gameObject());
  }
}

// Level, config, train, previous vein and hit timer keep their values, and a model hidden by
// HideAllVisual stays inactive until EnableAllVisual.
void Wagon::Reset() {
  _resizeProgress = 0.f;
  CanWork = true;
  size = _startSize;
  ReadyForCamera = false;
  StopRoutine(_countDown);
  // Appearing runs on the wagon's object and bouncing on the model's, so both are cancelled, and
  // before the scales are set: a live tween would write over them.
  scene().tweens().CancelAll(gameObject());
  if (_visual) scene().tweens().CancelAll(_visual->gameObject());
  transform().SetLocalScale(glm::vec3(1.f));
  SetDefaultScale();
}

void Wagon::SpawnDestroyEffect() {
  if (_destroyEffect)
    _destroyEffect->Play(transform().position(), kDestroyChips, kDestroyChipColor, 3.f, 0.6f, 9.8f);
}

}  // namespace game
