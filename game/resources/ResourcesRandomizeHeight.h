#pragma once
// Makes each vein a little taller or shorter than its template: when the vein is created, its
// model's height (the Y scale of the vein's visual) grows by a random amount up to `_maxYExtrude`.
// It runs before the spawner adds the height of the vein's level on top. It removes itself once done.

#include "platform/core/Component.h"

namespace game {

class ResourceVein;

class ResourcesRandomizeHeight : public engine::Component {
 public:
  ResourcesRandomizeHeight(ResourceVein* vein, float maxYExtrude) : _vein(vein), _maxYExtrude(maxYExtrude) {}

  ResourceVein* _vein = nullptr;
  float _maxYExtrude = 0.f;  // scale units

 protected:
  void Awake() override;
};

}  // namespace game
