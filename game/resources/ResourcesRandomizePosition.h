#pragma once
// Keeps a field of veins from looking like a chessboard: when the vein is created, its model (the
// vein's visual) moves by a random amount up to `_range` along local X and, separately, along
// local Z. The vein's own object, and so its cell and collider, stays where it is. It removes itself once done.

#include "platform/core/Component.h"

namespace game {

class ResourceVein;

class ResourcesRandomizePosition : public engine::Component {
 public:
  ResourcesRandomizePosition(ResourceVein* vein, float range) : _vein(vein), _range(range) {}

  ResourceVein* _vein = nullptr;
  float _range = 0.f;  // local distance units

 protected:
  void Awake() override;
};

}  // namespace game
