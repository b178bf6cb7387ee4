#pragma once
// Turns each vein's model to a random heading when the vein is created: the model's world yaw
// becomes a random angle up to `_maxRotation` degrees, keeping its tilt about X and Z. The vein's
// own object keeps the spawn rotation. It removes itself once done.

#include "platform/core/Component.h"

namespace game {

class ResourceVein;

class ResourcesRandomizeRotation : public engine::Component {
 public:
  ResourcesRandomizeRotation(ResourceVein* vein, float maxRotation)
      : _vein(vein), _maxRotation(maxRotation) {}

  ResourceVein* _vein = nullptr;
  float _maxRotation = 0.f;  // degrees

 protected:
  void Awake() override;
};

}  // namespace game
