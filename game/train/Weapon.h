#pragma once
// The mining tool a wagon carries. The wagon picks the vein to strike; the tool decides whether the
// strike lands (not worn out, and not the same vein again within the cool-down), deals its Strength
// to the vein, pulses its model, wears down by one point and shows what is left on its bar. When
// durability runs out it raises onDurabilityEnd, which takes its wagon out of the train.

#include <cstdint>

#include <glm/vec3.hpp>

#include "game/common/ResourceType.h"
#include "game/train/IWeapon.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace engine {
class Transform;
}

namespace game {

class ResourceVein;
class WeaponDurabilityBar;

class Weapon : public engine::Component, public IWeapon {
 public:
  static constexpr float kPulseGrowth = 0.2f;   // added to each axis of the model's scale at the peak of a strike's pulse
  static constexpr float kPulseSeconds = 0.1f;  // one way of the pulse; it grows and shrinks back once

  // ---- Settings ---------------------------------------------------------------------------------
  engine::Transform* visual = nullptr;               // the tool's model; the wagon swaps it on a model change
  WeaponDurabilityBar* durabilityBar = nullptr;      // the bar over the wagon; may be null
  bool infiniteDurability = false;                   // never wears out, never touches its bar
  float attackCoolDown = 1.f;                        // seconds of driving before the same vein can be struck again

  // ---- Events -----------------------------------------------------------------------------------
  engine::Event<> onDurabilityEnd;  // raised once when the last point of durability goes
  engine::Event<> onDamage;         // raised on every landed strike (the wagon's recoil)

  // ---- Properties -------------------------------------------------------------------------------
  std::int32_t MaxDurability() const { return _maxDurability; }
  std::int32_t Durability() const { return _durability; }
  float Strength() const { return _strength; }
  std::int32_t Level() const { return _level; }
  game::ResourceType ResourceType() const { return _resourceType; }
  void SetResourceType(game::ResourceType type) { _resourceType = type; }  // a scene setting
  float TimeToAttack() const { return _timeToAttack; }
  std::int32_t LastResourceCountID() const { return _lastResourceCountID; }

  // ---- Interface --------------------------------------------------------------------------------
  // Strikes `vein` unless the tool is spent or it struck this same vein less than attackCoolDown
  // seconds of driving ago. A null vein is ignored.
  void TryDamage(ResourceVein* vein) override;
  // The train calls it for every wagon each frame while the player drives.
  void CoolDown(float deltaTime);
  // On every level change of the wagon; the durability left is not touched.
  void SetValues(std::int32_t maxDurability, float damage, std::int32_t level);
  // Back to full durability with its bar shown (a wagon handed out again from the pool).
  void Refill();

  // What each kind of tool does besides the shared strike; no game path calls these two.
  virtual void Damage(ResourceVein* vein) = 0;
  virtual bool CheckVeinType(game::ResourceType type) const;

  // The steps of a strike, public so that tests and tools can drive them.
  void Visualize();
  void MinusDurability();
  void UpdateDurabilityText();

 protected:
  void Start() override;

 private:
  void Destroy();  // the tool's end, not the removal of the object
  glm::vec3 StartScale();

  std::int32_t _maxDurability = 1;
  std::int32_t _durability = 0;
  float _strength = 1.f;
  std::int32_t _level = 1;
  game::ResourceType _resourceType = game::ResourceType::Wood;
  float _timeToAttack = 0.f;
  std::int32_t _lastResourceCountID = -1;  // CountID of the last vein struck; −1 before the first
  glm::vec3 _startScale{1.f};
  bool _startScaleTaken = false;
};

}  // namespace game
