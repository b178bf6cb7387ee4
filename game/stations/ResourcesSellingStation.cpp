/*
 * Moves parts from the train's hold to a stack on the roof and eats that stack from the bottom.
 * Update sweeps the hold and starts the bounces, FixedUpdate carries the parts through the air,
 * and the Bounce routine moves the stack frame by frame. A part passes from TakeResource into
 * _flights, from StepFlights into _resourcesInGrinder and from DestroyLayers back to its pool.
 * _currentCount covers parts in flight and landed, while _resourcesInGrinder holds the landed ones
 * alone, so code that touches both must respect the difference.
 */
#include "game/stations/ResourcesSellingStation.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/gtc/quaternion.hpp>

#include "game/collection/Inventory.h"
#include "game/collection/Ladle.h"
#include "game/collection/ResourceCollectable.h"
#include "game/common/Ease.h"
#include "game/common/GameSounds.h"
#include "game/resources/VeinDestroyEffectsPool.h"
#include "game/services/ADS.h"
#include "game/services/HapticsController.h"
#include "game/services/AnalyticsEvents.h"
#include "game/train/Train.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/services/IAnalytics.h"

namespace game {

namespace {

float Clamp01(float value) { return std::clamp(value, 0.f, 1.f); }

glm::vec3 Lerp(glm::vec3 a, glm::vec3 b, float t) { return a + (b - a) * t; }

// A point inside the unit circle, drawn by rejection so that every point is as likely.
glm::vec2 InsideUnitCircle(engine::Random& random) {
  for (;;) {
    const glm::vec2 point(random.Range(-1.f, 1.f), random.Range(-1.f, 1.f));
    if (point.x * point.x + point.y * point.y <= 1.f) return point;
  }
}

}  // namespace

// The collect point must be assigned and at rest before this runs, since EatResources returns it
// to the height stored here.
void ResourcesSellingStation::Start() {
  TrackBuilding::Start();
  CalculateSizeOffset();
  if (_collectPoint) {
    _currentCollectLocalPosition = _collectPoint->localPosition();
    _startY = _currentCollectLocalPosition.y;
  }
}

// Centres a layer on the collect point. With 4 by 3 slots at 0.4 spacing, x is 0.2 - 0.8 = -0.6, y
// is 0.4 - 2.4 = -2 and z is 0.2 - 0.6 = -0.4, so the columns stand at -0.6, -0.2, 0.2 and 0.6.
void ResourcesSellingStation::CalculateSizeOffset() {
  const float w = static_cast<float>(_width), l = static_cast<float>(_lenght), o = _offset;
  const float layer = w * l;
  _centerOffset = glm::vec3(o / 2.f - o * w / 2.f, o - o * layer / 2.f, o / 2.f - o * l / 2.f);
}

// The index counts across the width, then along the length, then up. With 4 by 3 slots, index 17
// is column 1, row 1, layer 1. Width and length must be above zero, as both are divisors.
glm::vec3 ResourcesSellingStation::GetLocalPointForCollect(std::int32_t i) const {
  const std::int32_t L = LayerAmount();
  const float o = _offset;
  return {o * static_cast<float>(i % _width) + _centerOffset.x, _centerOffset.y + o * static_cast<float>(i / L) - o,
          o * static_cast<float>((i / _width) % _lenght) + _centerOffset.z};
}

// Rests one _offset above the landing slot of the same index, because the collect point sinks
// during a bounce. When it sinks 0.4 for one eaten layer, layer 1 ends, jump aside, at the height
// where layer 0 starts the next bounce.
glm::vec3 ResourcesSellingStation::GetLocalPoint(std::int32_t i) const {
  const std::int32_t L = LayerAmount();
  glm::vec3 point = GetLocalPointForCollect(i);
  // With 30 parts and 12 to a layer, all is 3: layer 0 runs its jump at three times the bounce's
  // pace, layer 1 at one and a half times and layer 2 at the pace itself.
  const float layer = static_cast<float>(i / L + 1);
  const float all = static_cast<float>(_currentCount / L + 1);
  // 250 parts of 500 give a share of 0.5 and a strength of 0.5 + 1.5 * 0.5 = 1.25; above 500 it
  // stays at the maximum.
  const float share = Clamp01(static_cast<float>(_currentCount) / static_cast<float>(_maxResourcesForMaxStrength));
  const float strength = _yDestroyJumpMinStrength + (_yDestroyJumpMaxStrength - _yDestroyJumpMinStrength) * share;
  // Lower layers jump sooner and shorter in the same bounce; the top one's jump spans all of it.
  point.y = _offset * static_cast<float>(i / L) + _centerOffset.y +
            strength * Clamp01(Ease::JumpSine(_destroyProgress * (all / layer), 2.f));
  return point;
}

// The sweep comes first, so parts taken in this frame already count when EatResources picks the
// number of layers.
void ResourcesSellingStation::Update() {
  _timeToDestroy -= scene().time().deltaTime();
  InteractWithTrain();
  EatResources();
}

void ResourcesSellingStation::InteractWithTrain() {
  if (!CheckForStoppedTrain()) return;
  Ladle* ladle = train ? train->ladle : nullptr;
  if (!ladle || !ladle->HasResources()) return;
  // Parts still flying into the hold snap into it now and are swept in the next frame.
  ladle->isSelling = true;
  const float dt = scene().time().deltaTime();
  // At least one part per batch: with zero the inner loop would take nothing and the outer one
  // would not end.
  const std::int32_t perTake = std::max<std::int32_t>(1, _partsPerTake);
  std::int32_t swept = 0;
  // Batches only stagger the flights; the hold is emptied in this one call. The report timer loses
  // a frame's time per batch, not per frame, so at 60 frames a second 0.5 seconds last about 30
  // batches, or 90 parts at three each.
  while (ladle->HasResources()) {
    for (std::int32_t k = 0; k < perTake && ladle->HasResources(); ++k, ++swept)
      TakeResource(ladle->GetResource(), _collectDelay);
    _collectDelay += kBatchDelayStep;
    _currentDelayToTakeResource -= dt;
  }
  if (auto* sounds = scene().Get<GameSounds>()) sounds->Sold(swept);
  // The timer starts at zero, so the first sweep is reported at once. A small sweep after that may
  // leave time over, which the next one goes on using up.
  if (_currentDelayToTakeResource <= 0.f) {
    _currentDelayToTakeResource = _collectTime;
    ladle->ReBuildResourcesInLadle();
    AnalyticsEvents::ResourcesDrop(scene().Get<engine::IAnalytics>());
    if (HapticsController::instance) HapticsController::instance->Play(HapticsController::Kind::Sale);
    if (ADS::instance) ADS::instance->TryShowAd(kAdPlacement);
  }
}

void ResourcesSellingStation::TakeResource(ResourceCollectable* resource, float additionalTime) {
  if (!resource) return;
  ++_currentCount;
  // The money is there the moment the part leaves the hold; the flight is only for the eye.
  if (train && train->inventory) train->inventory->AddResource(static_cast<std::int32_t>(ResourceType::Gold), resource->value);
  Flight flight;
  flight.part = resource;
  flight.index = _currentCount - 1;
  // With an additional time of 0.06 a part waits 0.03 seconds and then flies for 0.8 + 0.06 =
  // 0.86.
  flight.additionalTime = additionalTime;
  flight.delay = additionalTime * 0.5f;
  if (_collectPoint) resource->transform().SetParent(_collectPoint, true);
  // Read after the change of parent, so that the start lies in the same space as the slots it is
  // blended with.
  flight.start = resource->transform().localPosition();
  _flights.push_back(flight);
}

// Flights that go on are packed to the front of the list during the walk, which keeps their order
// without a second list.
void ResourcesSellingStation::StepFlights() {
  const float dt = scene().time().deltaTime();
  std::size_t kept = 0;
  for (std::size_t n = 0; n < _flights.size(); ++n) {
    Flight& f = _flights[n];
    engine::Transform& part = f.part->transform();
    const glm::vec3 target = GetLocalPointForCollect(f.index);
    if (f.delay > 0.f) {
      f.delay -= dt;
    } else if (f.t < 1.f) {
      const glm::vec3 along = Lerp(f.start, target, Clamp01(Ease::OutCubic(f.t)));
      part.SetLocalPosition(along + glm::vec3(0.f, _yJump * Clamp01(Ease::JumpLinear(f.t)), 0.f));
      f.t += dt / (_flyTime + f.additionalTime);
    } else {
      _resourcesInGrinder.push_back(f.part);
      // The last step in the air was drawn with t below 1, so the part is put exactly on its slot
      // here.
      part.SetLocalPosition(target);
      continue;  // landed: the flight leaves the list
    }
    _flights[kept++] = f;
  }
  _flights.resize(kept);
}

void ResourcesSellingStation::EatResources() {
  if (_timeToDestroy > 0.f) return;
  // The timer restarts even when the grinder is empty. _destroyWait leaves the bounce time to
  // finish, because one stopped by its successor would not reach DestroyLayers.
  _timeToDestroy = _destroyTime + _destroyWait;
  if (_collectPoint) {
    _currentCollectLocalPosition.y = _startY;
    _collectPoint->SetLocalPosition(_currentCollectLocalPosition);
  }
  // With 250 parts hundreds is 2, so three layers go and the collect point sinks by 3 * 0.4 = 1.2.
  const std::int32_t hundreds = _currentCount / 100;  // one more layer per bounce for every 100 parts
  _layersPerDestroy = hundreds + 1;
  _yDestroyJump = -_offset * static_cast<float>(hundreds + 1);
  // Equal counts mean that no part is in the air, so the stagger of the next sweep can start from
  // zero again.
  if (_currentCount == static_cast<std::int32_t>(_resourcesInGrinder.size())) _collectDelay = 0.f;
  if (_resourcesInGrinder.empty()) return;
  if (_destroyEffectsPool && _collectPoint) {
    // Where the collect point rests, not where the last bounce left it.
    glm::vec3 at = _collectPoint->position();
    if (const engine::Transform* parent = _collectPoint->parent()) at.y = parent->TransformPoint(_currentCollectLocalPosition).y;
    _destroyEffectsPool->SpawnParticle(at, _resourcesInGrinder.front()->GetColor());
  }
  StopRoutine(_bounce);
  _bounce = StartRoutine(Bounce());
}

engine::Routine ResourcesSellingStation::Bounce() {
  const glm::vec3 start = _currentCollectLocalPosition;
  const glm::vec3 target = start + glm::vec3(0.f, _yDestroyJump, 0.f);
  // Taken before the stretch begins and put back at the end, so the stretch does not build up from
  // bounce to bounce.
  const glm::vec3 bodyScale = _buildingVisual ? _buildingVisual->localScale() : glm::vec3(1.f);
  StopRoutine(_shake);
  _shake = StartRoutine(ShakeTopPart());
  float p = 0.f;
  while (p <= 1.f) {
    _currentCollectLocalPosition = Lerp(start, target, Clamp01(p));
    if (_collectPoint) _collectPoint->SetLocalPosition(_currentCollectLocalPosition);
    _destroyProgress = p;
    UpdateResourcesOffsets();
    if (_buildingVisual) {
      const float stretch = 1.f + (kBodySquash - 1.f) * Ease::JumpSine(p * _buildingAnimationModifier, 2.f);
      _buildingVisual->SetLocalScale({bodyScale.x, bodyScale.y * stretch, bodyScale.z});
    }
    auto next = engine::NextFrame{};
    co_await next;
    p += scene().time().deltaTime() / _destroyTime;
  }
  // The loop ends with p past 1, so the stack is set once more at exactly 1 before its bottom
  // layers go.
  _destroyProgress = 1.f;
  UpdateResourcesOffsets();
  if (_buildingVisual) _buildingVisual->SetLocalScale(bodyScale);
  DestroyLayers();
}

engine::Routine ResourcesSellingStation::ShakeTopPart() {
  if (!_topPart) co_return;
  const glm::vec3 start = _topPart->localPosition();
  const glm::vec2 u = InsideUnitCircle(_shakeRandom);
  const glm::vec2 v = InsideUnitCircle(_shakeRandom);
  // Points of the unit circle mostly lie beyond the reach, so more than nine draws in ten are cut
  // to 0.06 to one side or the other.
  const glm::vec3 target = start + glm::vec3(std::clamp(u.x, -kShakeReach, kShakeReach), 0.f,
                                             std::clamp(v.y, -kShakeReach, kShakeReach));
  float p = 0.f;
  while (p <= 1.f) {
    _topPart->SetLocalPosition(start + (target - start) * Ease::JumpSineTest(p, kShakeWaves));
    auto next = engine::NextFrame{};
    co_await next;
    // At 1.2 times the pace, a 0.8 second bounce has its shake done in about 0.67 seconds, so the
    // roof is back in place before the next one reads its start.
    p += scene().time().deltaTime() * kShakeSpeed / _destroyTime;
  }
  _topPart->SetLocalPosition(start);
}

// Takes whole layers from the front, or what is left if there is less. With 30 landed parts and
// one layer of 12, 18 remain and the former layer 1 becomes layer 0. Both counts must drop by the
// same number.
void ResourcesSellingStation::DestroyLayers() {
  const std::size_t count = std::min(_resourcesInGrinder.size(),
                                     static_cast<std::size_t>(LayerAmount()) * static_cast<std::size_t>(_layersPerDestroy));
  for (std::size_t n = 0; n < count; ++n) _resourcesInGrinder[n]->ReturnToPool();
  _resourcesInGrinder.erase(_resourcesInGrinder.begin(), _resourcesInGrinder.begin() + static_cast<std::ptrdiff_t>(count));
  _currentCount -= static_cast<std::int32_t>(count);
}

// Steps through the layers of all counted parts, so LayerAmount must be above zero or the loop
// would not advance.
void ResourcesSellingStation::UpdateResourcesOffsets() {
  for (std::int32_t j = 0; j < _currentCount; j += LayerAmount()) UpdateLayerYPosition(j);
}

void ResourcesSellingStation::UpdateLayerYPosition(std::int32_t resourceIndex) {
  const float y = GetLocalPoint(resourceIndex).y;
  // Stops at the landed parts, as StepFlights places those in the air. With 14 landed of 30
  // counted, the three layers move 12, 2 and 0 parts.
  const std::int32_t end = std::min<std::int32_t>(resourceIndex + LayerAmount(), static_cast<std::int32_t>(_resourcesInGrinder.size()));
  for (std::int32_t n = resourceIndex; n < end; ++n) {
    engine::Transform& part = _resourcesInGrinder[static_cast<std::size_t>(n)]->transform();
    glm::vec3 local = part.localPosition();
    local.y = y;
    part.SetLocalPosition(local);
  }
}

// Ends the selling state that InteractWithTrain sets on the hold; it stays on between sweeps until
// the train leaves.
void ResourcesSellingStation::OnTrainExit() {
  if (train && train->ladle) train->ladle->isSelling = false;
}

}  // namespace game
