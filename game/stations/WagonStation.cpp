/*
 * Runs a cycle of growing a wagon, holding it on the platform, flying it to the train and waiting
 * for the train to go. Step drives the timer and the train test on physics steps, while the flight
 * is a routine that advances once a frame. The two sides share _isEmpty, canSpawnWagon and
 * _spawnedWagon, which decide whether the timer runs and whether a wagon can be handed over.
 */
#include "game/stations/WagonStation.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "game/common/Ease.h"
#include "game/train/Train.h"
#include "game/train/Wagon.h"
#include "game/train/WagonsConfig.h"
#include "game/ui/ProgressBar.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/Tween.h"

namespace game {

void WagonStation::Start() {
  // The base goes first: it finds the train and arms the delay that the hand-off relies on.
  TrackBuilding::Start();
  if (!spawnPoint) spawnPoint = &transform();
  _timeSpawn = spawnTime;
  ShowProgress(0.f, false);
}

// The train test comes first because it can empty the platform and block the timer in the same
// step.
void WagonStation::Step() {
  TryInteractWithTrain();
  if (!_isEmpty || !canSpawnWagon) return;
  _timeSpawn -= scene().time().deltaTime();
  // With a spawnTime of 8 and 6 seconds left the bar shows 0.25; the check avoids dividing by
  // zero.
  ShowProgress(spawnTime > 0.f ? 1.f - _timeSpawn / spawnTime : 1.f, true);
  if (_timeSpawn <= 0.f) {
    SpawnWagon();
    // Rearmed even if no wagon was made: the platform is then still empty, so another try follows
    // after a full spawnTime.
    _timeSpawn = spawnTime;
    ShowProgress(0.f, false);
  }
}

void WagonStation::TryInteractWithTrain() {
  if (!CheckForTrain()) {
    canSpawnWagon = true;
    return;
  }
  if (_isEmpty || !_spawnedWagon || !train || !train->IsInteractable()) return;
  // The weakest wagon goes even when the new one is of another level: the train is full of some level.
  if (!train->CanTakeMoreWagons()) train->DestroyTheWeakestWagon();
  // Marking the platform empty at take-off keeps the next step from starting a second flight,
  // though _spawnedWagon stays set until the hand-off.
  _isEmpty = true;
  canSpawnWagon = false;
  _flight = StartRoutine(MoveToPlayer(_spawnedWagon, train->GetPointForNewWagon()));
}

void WagonStation::SpawnWagon() {
  if (wagonTemplates.empty()) {
    engine::Log::Errorf("wagon station '{}': no wagon templates; no wagon is grown", gameObject().name());
    return;
  }
  const int pick = _random.Range(0, static_cast<int>(wagonTemplates.size()));
  Wagon* wagon = wagonTemplates[static_cast<std::size_t>(pick)] ? wagonTemplates[static_cast<std::size_t>(pick)](scene(), spawnPoint)
                                                               : nullptr;
  if (!wagon) return;
  engine::Transform& t = wagon->transform();
  t.SetParent(spawnPoint, false);
  t.SetLocalPosition(glm::vec3(0.f));
  t.SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
  // The scale must be read before it is set to zero, since it is the size the tween grows back to.
  const glm::vec3 scale = t.localScale();
  t.SetLocalScale(glm::vec3(0.f));
  // The wagon grows in over the same time the train must stand before it can take it.
  scene().tweens().Scale(wagon->gameObject(), scale, delayToInteract).SetEase(engine::EaseType::OutBack);
  if (wagonsInfo) {
    currentLvl = wagonsInfo->currentLevel;
    wagon->SetLevel(wagonsInfo, currentLvl);
  } else {
    wagon->SetLevel(currentLvl);
  }
  _spawnedWagon = wagon;
  _isEmpty = false;
  canSpawnWagon = false;
  // Restarts the delay so that a train already waiting here can't take the wagon while it is still
  // growing in.
  ResetInteractTimer();
}

void WagonStation::ShowProgress(float value, bool shown) {
  if (!progressBar) return;
  progressBar->SetProgress(std::clamp(value, 0.f, 1.f));
  if (progressBar->gameObject().activeSelf() != shown) progressBar->gameObject().SetActive(shown);
}

// With a snapTime of 0.4 and frames of 0.2 seconds, p reaches 1 on the second frame and the third
// hands the wagon over.
engine::Routine WagonStation::MoveToPlayer(Wagon* wagon, engine::Transform* target) {
  // One frame a step until the flight is over, and one frame more before the hand-off.
  for (float p = 0.f;;) {
    auto next = engine::NextFrame{};
    co_await next;
    if (p >= 1.f) break;
    p += scene().time().deltaTime() / snapTime;
    PlaceInFlight(*wagon, target, p);
  }
  HandOff(wagon);
}

// The last step can carry p past 1, so both the position and the rotation are capped at the
// target. Without a target the wagon stays at the platform.
void WagonStation::PlaceInFlight(Wagon& wagon, engine::Transform* target, float p) const {
  // Both ends are read every frame, so the wagon follows the moving train.
  const glm::vec3 from = spawnPoint->position();
  const glm::vec3 to = target ? target->position() : from;
  wagon.transform().SetPosition(from + (to - from) * std::clamp(Ease::OutCubic(p), 0.f, 1.f));
  const glm::quat toRotation = target ? target->rotation() : spawnPoint->rotation();
  wagon.transform().SetRotation(glm::slerp(spawnPoint->rotation(), toRotation, std::min(p, 1.f)));
}

void WagonStation::HandOff(Wagon* wagon) {
  if (train) train->AddWagon(wagon);
  // A new wagon may have been grown during the flight if the timer is short, so the pointer is
  // cleared only if it still means this one.
  if (_spawnedWagon == wagon) _spawnedWagon = nullptr;
}

}  // namespace game
