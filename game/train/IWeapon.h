#pragma once
// What a wagon needs of anything that strikes veins: one strike attempt on a vein. `Weapon` is the
// one implementation; the interface keeps the wagon's search apart from the tools' rules.

namespace game {

class ResourceVein;

class IWeapon {
 public:
  virtual ~IWeapon() = default;
  virtual void TryDamage(ResourceVein* vein) = 0;
};

}  // namespace game
