#pragma once
// What a rider (follower, wagon, positioner) last wrote to its transform: the spline, the spline's
// version, the arc-length distance and the transform's version right after the write. LateUpdate
// compares it with the present to re-place only when the spline, the ride or the transform moved,
// so a car that was already placed this frame costs one comparison.

#include <cstdint>

#include "platform/core/Transform.h"
#include "platform/spline/Spline.h"

namespace engine {

struct SplinePlacement {
  const Spline* spline = nullptr;
  std::uint64_t splineVersion = 0;
  double distance = 0.0;
  unsigned transformVersion = 0;

  bool Current(const Spline& on, double at, const Transform& transform) const {
    return spline == &on && splineVersion == on.version() && distance == at &&
           transformVersion == transform.version();
  }

  void Place(const Spline& on, double at, Transform& transform) {
    on.Place(transform, at);
    Record(on, at, transform);
  }

  // Notes a placement made elsewhere (a wagon placing through its positioner).
  void Record(const Spline& on, double at, const Transform& transform) {
    spline = &on;
    splineVersion = on.version();
    distance = at;
    transformVersion = transform.version();
  }
};

}  // namespace engine
