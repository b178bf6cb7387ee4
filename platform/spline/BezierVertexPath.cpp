/*
 * Samples a closed curve at equal arc-length steps, stopping one step short of the full length,
 * where the first vertex already lies.
 */
#include "platform/spline/BezierVertexPath.h"

#include <algorithm>
#include <cmath>

namespace engine {

void BezierVertexPath::Fill(const BezierCurve& curve, float spacing) {
  vertices.clear();
  length = curve.length();
  this->spacing = 0.f;
  if (!(length > 0.0)) return;
  // Length 10 at spacing 3 gives 4 vertices, 2.5 apart.
  const int n = std::max(kMinVertices, static_cast<int>(std::ceil(length / std::max(spacing, kMinSpacing))));
  this->spacing = static_cast<float>(length / n);
  for (int k = 0; k < n; ++k) vertices.push_back(curve.SampleAtDistance(length * k / n));
}

}  // namespace engine
