/*
 * Turns hits on a vein into lost durability, a swap of stage models, thrown parts and in the end
 * removal. Init comes before either SetDurability, because it resets the current stage to the
 * intact model and would undo the stage picked for a saved durability. Each hit runs through
 * Damage, which updates the stage first and then lets DropResources settle the parts owed from the
 * running total in absorbedDamage. Destroy, ClearDestroy and DestroyWithResources differ in burst
 * and parts, but each raises OnDestroy while the object is still active and then deactivates it.
 */
#include "game/resources/ResourceVein.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "game/collection/ResourceCollectable.h"
#include "game/collection/ResourceCollectablesPool.h"
#include "game/common/Ease.h"
#include "game/common/GameSounds.h"
#include "game/common/Rounding.h"
#include "game/playfield/DebugLines.h"
#include "game/playfield/TeckTrack.h"
#include "game/resources/ResourcesBlink.h"
#include "game/resources/VeinDestroyEffectsPool.h"
#include "game/resources/VeinImpactParticlesPool.h"
#include "game/services/HapticsController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"

namespace game {

void ResourceVein::Init(Inventory* inventory, int countID, TeckTrack* track, ResourceCollectablesPool* pool,
                        VeinDestroyEffectsPool* destroyEffectPool,
                        VeinImpactParticlesPool* impactParticlesPool) {
  _playerInventory = inventory;
  _countID = countID;
  _track = track;
  collectablesPool = pool;
  _destroyEffectPool = destroyEffectPool;
  _impactParticlesPool = impactParticlesPool;
  _currentStage = static_cast<int>(stages.size()) - 1;
}

void ResourceVein::SetDurability(std::int32_t value) {
  maxDurability = static_cast<float>(Rounding::Truncate(_durabilityMultiplier * static_cast<float>(value)));
  durability = maxDurability;
  // Damage needed per part: a maximum of 60 with 12 parts gives one part for every 5 damage.
  _damageStepToDrop = maxDurability / static_cast<float>(_totalPartsToDrop);
}

void ResourceVein::SetDurability(std::int32_t tableMaximum, float savedDurability) {
  durability = savedDurability;
  maxDurability =
      static_cast<float>(Rounding::Truncate(_durabilityMultiplier * static_cast<float>(tableMaximum)));
  // A restored vein keeps the step of the table value itself, so its parts per hit match the save.
  _damageStepToDrop = static_cast<float>(tableMaximum) / static_cast<float>(_totalPartsToDrop);
  TryChangeState();
}

void ResourceVein::SetPartsValue(std::int32_t value) {
  _valuePerPart = _valueMultiplier * static_cast<float>(value);
}

// Adds to the present scale, so a second call adds again. Call it before TakeStartScale has run,
// or the first squash puts the model back to the old height.
void ResourceVein::SetHeight(std::int32_t level, float modifierPerLevel) {
  if (!_visual) return;
  glm::vec3 scale = _visual->localScale();
  scale.y += static_cast<float>(level) * modifierPerLevel;
  _visual->SetLocalScale(scale);
}

void ResourceVein::Start() {
  TakeStartScale();
  if (_track && !_sizeChange)
    _sizeChange = _track->OnSizeChange.Subscribe([this](const TrackSize&) { UpdateSideIndex(); });
}

void ResourceVein::OnDisable() {
  // A deactivated vein is done with the track; leaving nothing subscribed keeps a removed vein
  // from being called after its object is freed.
  if (_track && _sizeChange) _track->OnSizeChange.Unsubscribe(_sizeChange);
}

// Only the first call with a model counts, so a half-squashed scale is not taken for the resting
// one.
void ResourceVein::TakeStartScale() {
  if (_startScaleTaken || !_visual) return;
  _startScale = _visual->localScale();
  _startScaleTaken = true;
}

void ResourceVein::UpdateSideIndex() {
  if (_track) _sideIndex = _track->GetSideIndex(transform().position());
}

void ResourceVein::UpdatePartsCount() {
  // Counts from the total damage, not from the last hit, so remainders carry over. With a step of
  // 5 and 1 part dropped, 12 damage gives 2.4, rounded to 2, so 1 part is owed.
  partsToDrop = Rounding::RoundToEven(absorbedDamage / _damageStepToDrop) - partsDropped;
}

void ResourceVein::TryChangeState() {
  // With 4 stages, 60 of 100 durability gives 2.4, rounded to 2, so stage 1; full durability gives
  // 3, the intact model.
  const int s = Rounding::RoundToEven(durability / maxDurability * static_cast<float>(stages.size())) - 1;
  if (s != _currentStage) ChangeState(s);
}

void ResourceVein::ChangeState(int stage) {
  if (_currentStage >= 0 && _currentStage < static_cast<int>(stages.size()) && stages[_currentStage])
    stages[_currentStage]->gameObject().SetActive(false);
  // Low durability can round to stage -1, as 10 of 100 does with 4 stages; it shows the most
  // damaged model.
  if (stage < 0) stage = 0;
  _currentStage = stage;
  if (_currentStage < static_cast<int>(stages.size()) && stages[_currentStage])
    stages[_currentStage]->gameObject().SetActive(true);
  // Raised after _currentStage is stored, because ResourcesBlink reads the stage from the vein and
  // ignores the number passed.
  onStageChange.Raise(_currentStage);
}

void ResourceVein::Damage(float amount, glm::vec3 damageSourcePoint) {
  if (IsDestroyed()) return;  // removed already: no buzz, no second OnDestroy, no second burst
  const float d = damageMultiplier * amount;
  durability -= d;
  absorbedDamage += d;
  if (HapticsController::instance) HapticsController::instance->PlayImpactVibration();
  if (auto* sounds = scene().Get<GameSounds>()) sounds->VeinStruck(_type, durability <= 0.f);
  TryChangeState();

  if (durability <= 0.f) {
    // Damage beyond the maximum must not count, or an overkill hit would throw more than the fixed
    // total of parts.
    absorbedDamage = maxDurability;
    durability = 0.f;
    DropResources(damageSourcePoint);
    Destroy();
    return;
  }

  const glm::vec3 position = transform().position();
  VisualizeImpact(_currentStage, damageSourcePoint - position);
  // A hit during a squash lets it run on, while the blink below restarts with every hit.
  if (!_isShaking && isActiveAndEnabled()) _squashing = StartRoutine(Squash());
  if (_blinker) _blinker->Blink();
  DropResources(damageSourcePoint);
  scene().System<DebugLines>().Draw(position, damageSourcePoint, DebugLines::kBlue, kDebugLineSeconds);
}

void ResourceVein::DropResources(glm::vec3 targetPosition) {
  UpdatePartsCount();
  if (partsToDrop <= 0 || !collectablesPool) return;
  engine::Transform* spawnPoint = PartsPosition(_currentStage);
  const glm::vec3 from = spawnPoint ? spawnPoint->position() : transform().position();
  engine::Transform* side = nullptr;
  if (_track && _sideIndex >= 0 && _sideIndex < static_cast<int>(_track->sidePoints.size()))
    side = _track->sidePoints[_sideIndex];
  for (int i = 0; i < partsToDrop; ++i) {
    ResourceCollectable* part = collectablesPool->GetItem();
    if (!part) return;  // a pool without a part template has said so
    const float yaw = static_cast<float>(scene().random().Range(-90, 90));
    part->transform().SetPositionAndRotation(from, engine::Transform::QuatFromEuler({0.f, yaw, 0.f}));
    part->SetType(_type, typeLevel, _valuePerPart);
    part->Drop(targetPosition, side);
    // Counted one by one, so parts not thrown after an early return stay owed at the next count.
    partsDropped += 1;
  }
}

engine::Transform* ResourceVein::PartsPosition(int stage) const {
  if (stage < 0 || stage >= static_cast<int>(partsPositions.size())) return nullptr;
  return partsPositions[stage];
}

void ResourceVein::VisualizeImpact(int partIndex, glm::vec3 lookDirection) {
  if (!_impactParticlesPool) return;
  engine::Transform* point = PartsPosition(partIndex);
  const glm::vec3 at = point ? point->position() : transform().position();
  const glm::vec3 sum = lookDirection + glm::vec3(0.f, 1.f, 0.f);
  const float length = glm::length(sum);
  // A source one unit straight below cancels the added up vector; dividing by that zero length
  // would give NaN.
  const glm::vec3 direction = length <= kMinImpactDirection ? glm::vec3(0.f) : sum / length;
  _impactParticlesPool->SpawnParticle(at, direction);
}

engine::Routine ResourceVein::Squash() {
  // A hit may come before Start, so the resting scale is secured here too.
  TakeStartScale();
  _isShaking = true;
  const glm::vec3 target = _startScale + _scaleFactor;
  _squashProgress = 0.f;
  ApplySquash(target);
  for (;;) {
    auto frame = engine::NextFrame{};
    co_await frame;
    _squashProgress += scene().time().deltaTime() / timeToShake;
    if (_squashProgress > 1.f) {
      _isShaking = false;
      // Progress usually steps past 1, so the exact resting scale is written at the end.
      if (_visual) _visual->SetLocalScale(_startScale);
      co_return;
    }
    ApplySquash(target);
  }
}

void ResourceVein::ApplySquash(glm::vec3 target) {
  if (!_visual) return;
  const float k = glm::clamp(Ease::JumpSine(_squashProgress, 2.f), 0.f, 1.f);
  _visual->SetLocalScale(_startScale + (target - _startScale) * k);
}

void ResourceVein::SetInteractable() {
  UpdateSideIndex();
  if (collider) collider->SetEnabled(true);
  for (std::size_t i = 0; i < partsPositions.size() && i < stages.size(); ++i)
    if (stages[i])
      if (auto* renderer = stages[i]->gameObject().GetComponent<engine::MeshRenderer>())
        renderer->castShadows = true;
  // The stage has not changed, but this gives the blinker its first renderer if no stage change
  // has come yet.
  onStageChange.Raise(_currentStage);
}

// The object's own active flag is the only record, so hiding a vein by deactivating it also makes
// it ignore hits.
bool ResourceVein::IsDestroyed() const { return !gameObject().activeSelf(); }

void ResourceVein::Destroy() {
  OnDestroy.Raise(this);
  if (_destroyEffectPool)
    _destroyEffectPool->SpawnParticle(transform().position() + glm::vec3(0.f, kBurstHeight, 0.f),
                                      destroyParticlesColor);
  Deactivate();
}

void ResourceVein::ClearDestroy() {
  OnDestroy.Raise(this);
  Deactivate();
}

void ResourceVein::DestroyWithResources() {
  // Makes the whole remainder due: with 5 of 12 parts dropped, a fresh vein throws the other 7.
  absorbedDamage = maxDurability;
  glm::vec3 target = transform().position();
  if (collectTarget) target = collectTarget->position() + collectTarget->forward();
  DropResources(target);
  OnDestroy.Raise(this);
  Deactivate();
}

void ResourceVein::EditorDestroy() { scene().DestroyImmediate(&gameObject()); }

void ResourceVein::Deactivate() {
  // A squash cut short by the deactivation would leave the model squashed for a later look.
  _isShaking = false;
  // Without a taken scale, _startScale is still its default of 1 and would overwrite the
  // template's size.
  if (_visual && _startScaleTaken) _visual->SetLocalScale(_startScale);
  gameObject().SetActive(false);
}

}  // namespace game
