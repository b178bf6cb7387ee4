#pragma once
// A Bezier path turned into vertices: evenly spaced positions along a closed path with the
// direction of the path at each, what a road band is laid through. BezierPath::BuildVertexPath
// fills it; refilling keeps the storage, so a road rebuilt after every edit reuses it.

#include <vector>

#include "platform/spline/BezierCurve.h"

namespace engine {

class BezierVertexPath {
 public:
  static constexpr float kMinSpacing = 0.05f;  // a smaller spacing would build a needlessly huge path
  static constexpr int kMinVertices = 3;        // fewer cannot enclose anything

  std::vector<BezierCurve::Sample> vertices;  // in order along the loop; the last joins the first
  double length = 0.0;                        // of the path they were taken from
  float spacing = 0.f;                        // the arc length between neighbours

  int count() const { return static_cast<int>(vertices.size()); }
};

}  // namespace engine
