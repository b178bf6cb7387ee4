#pragma once
// The tool of the wood wagon: a circular saw. It strikes like every tool; its own Damage only logs.
// Which kind of vein it is meant for is a scene setting (ResourceType), read only by CheckVeinType.

#include "game/train/Weapon.h"

namespace game {

class Saw : public Weapon {
 public:
  void Damage(ResourceVein* vein) override;
};

}  // namespace game
