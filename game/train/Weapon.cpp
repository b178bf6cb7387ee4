/*
 * Carries out a tool's strike from the first checks to its wear and end. TryDamage filters the
 * vein, hits it, pulses the model and takes a point of durability; CoolDown must run between
 * strikes before the same vein can be hit again. SetValues supplies the maximum from which Start
 * and Refill fill the durability.
 */
#include "game/train/Weapon.h"

#include <algorithm>

#include "game/resources/ResourceVein.h"
#include "game/train/WeaponDurabilityBar.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/core/Tween.h"

namespace game {

void Weapon::Start() {
  StartScale();
  _durability = _maxDurability;
  UpdateDurabilityText();
}

// Captured on first use and kept, so a call in mid-pulse returns the resting scale and not the
// swollen one.
glm::vec3 Weapon::StartScale() {
  if (!_startScaleTaken && visual) {
    _startScale = visual->localScale();
    _startScaleTaken = true;
  }
  return _startScale;
}

void Weapon::TryDamage(ResourceVein* vein) {
  if (!vein || vein->IsDestroyed() || _durability < 1) return;  // a mined vein takes no strike
  // Another vein can be struck at once; with a cool-down of 1, the same vein must wait 0.6 seconds
  // more when 0.4 have passed.
  if (vein->CountID() == _lastResourceCountID && _timeToAttack > 0.f) return;
  _lastResourceCountID = vein->CountID();
  _timeToAttack = attackCoolDown;
  onDamage.Raise();
  vein->Damage(_strength, visual ? visual->position() : transform().position());
  Visualize();
  // Wear comes last, so the final point still deals its damage before onDurabilityEnd is raised.
  MinusDurability();
}

void Weapon::CoolDown(float deltaTime) { _timeToAttack -= deltaTime; }

void Weapon::SetValues(std::int32_t maxDurability, float damage, std::int32_t level) {
  _level = level;
  _maxDurability = maxDurability;
  _strength = damage;
}

void Weapon::Refill() {
  _durability = _maxDurability;
  _timeToAttack = 0.f;
  _lastResourceCountID = -1;
  // Until a scale is captured, _startScale is only the default 1, which could resize the model.
  if (visual && _startScaleTaken) visual->SetLocalScale(_startScale);
  if (durabilityBar && !infiniteDurability) durabilityBar->gameObject().SetActive(true);
  UpdateDurabilityText();
}

bool Weapon::CheckVeinType(game::ResourceType type) const { return type == _resourceType; }

void Weapon::Visualize() {
  if (!visual) return;
  const glm::vec3 start = StartScale();
  engine::GameObject& model = visual->gameObject();
  // A strike on another vein within the pulse starts it again instead of stacking a second tween.
  scene().tweens().CancelAll(model);
  visual->SetLocalScale(start);
  // Out and back from the start scale, so it ends there exactly; no completion callback is needed.
  scene().tweens().Scale(model, start + glm::vec3(kPulseGrowth), kPulseSeconds).SetFrom(start).SetLoopPingPong(1);
}

void Weapon::MinusDurability() {
  if (infiniteDurability) return;
  _durability -= 1;
  UpdateDurabilityText();
  if (_durability <= 0) Destroy();
}

void Weapon::Destroy() {
  onDurabilityEnd.Raise();
  if (visual) visual->SetLocalScale(StartScale());
}

void Weapon::UpdateDurabilityText() {
  if (infiniteDurability || !durabilityBar) return;
  if (_durability <= 0) {
    durabilityBar->gameObject().SetActive(false);
    return;
  }
  // The casts keep the fraction, 3 of 4 giving 0.75, and the floor of 1 prevents a division by
  // zero.
  durabilityBar->SetProgress(static_cast<float>(_durability) / static_cast<float>(std::max(1, _maxDurability)));
}

}  // namespace game
