#pragma once
// A closed Bezier curve turned into vertices: evenly spaced positions along it with the curve's
// direction at each, what a road band is laid through. BezierPath and BezierSpline fill it through
// BuildVertexPath; refilling keeps the storage, so a road rebuilt after every edit reuses it.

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
  // Replaces the vertices with ones spaced about `spacing` apart along the whole of `curve`; a
  // curve of no length leaves none.
  void Fill(const BezierCurve& curve, float spacing);
};

}  // namespace engine
