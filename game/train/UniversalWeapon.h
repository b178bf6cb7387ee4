#pragma once
// The engine's own tool, meant for every kind of vein: CheckVeinType accepts every type. It strikes
// like every tool; its own Damage only logs.

#include "game/train/Weapon.h"

namespace game {

class UniversalWeapon : public Weapon {
 public:
  void Damage(ResourceVein* vein) override;
  bool CheckVeinType(game::ResourceType type) const override;
};

}  // namespace game
