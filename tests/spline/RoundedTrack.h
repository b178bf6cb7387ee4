#pragma once
// Test helpers: the track's rounded rectangle built the way the expanding track builds it (corners from the
// extents, rounded points, the corner handles, a 9th point equal to the first), and an independent
// fine polyline through the same Bezier segments to measure arc lengths against.

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/glm.hpp>

#include "platform/spline/SplinePoint.h"

namespace spline_test {

struct TrackShape {
  float tileSize = 1.f;
  glm::ivec2 width{3, 3};   // x: cells to the left, y: cells to the right
  glm::ivec2 height{3, 3};  // x: cells to the top, y: cells to the bottom
  glm::vec2 offsetToResources{0.5f, 0.5f};
  int edgeRound = 1;
  float y = 0.f;
};

// The unrounded corner of waypoint i (the track's GetCorner).
inline glm::vec3 Corner(const TrackShape& s, int i, int& rightSide, int& upSide) {
  rightSide = i <= 3 ? 1 : -1;
  upSide = (i >= 2 && i <= 5) ? -1 : 1;
  glm::vec3 c{0.f, s.y, 0.f};
  c.x = rightSide > 0 ? s.tileSize * s.width.y - s.offsetToResources.x : -(s.tileSize * s.width.x) + s.offsetToResources.x;
  const int h = upSide > 0 ? s.height.x : s.height.y;
  c.z = upSide * (s.tileSize * h - s.offsetToResources.y);
  return c;
}

// The 9 control points of the track's target shape: smooth-mirrored, rounded, last = first.
inline std::vector<engine::SplinePoint> RoundedRectangle(const TrackShape& s) {
  std::vector<engine::SplinePoint> points(9);
  for (int i = 0; i < 8; ++i) {
    int right = 0, up = 0;
    const glm::vec3 corner = Corner(s, i, right, up);
    glm::vec3 position = corner;
    if (i == 0 || i == 3 || i == 4 || i == 7) position.x -= s.tileSize * right * s.edgeRound;
    else position.z -= s.tileSize * up * s.edgeRound;
    engine::SplinePoint& p = points[static_cast<std::size_t>(i)];
    p.type = engine::SplinePointType::SmoothMirrored;
    p.position = position;
    if (i % 2 == 1) p.SetTangent(corner);
    else p.SetTangent2(corner);
  }
  points[8] = points[0];
  return points;
}

inline glm::dvec3 Bezier(glm::vec3 p0, glm::vec3 c1, glm::vec3 c2, glm::vec3 p3, double t) {
  const double u = 1.0 - t;
  const glm::dvec3 r = u * u * u * glm::dvec3(p0) + 3.0 * u * u * t * glm::dvec3(c1) + 3.0 * u * t * t * glm::dvec3(c2) +
                       t * t * t * glm::dvec3(p3);
  return r;
}

// A fine polyline through segments 0 .. count-1 (points i -> i + 1, no wrap segment unless asked).
struct Polyline {
  std::vector<glm::dvec3> vertices;
  std::vector<double> cumulative;  // arc length at each vertex

  double length() const { return cumulative.back(); }

  // Arc length at the vertex nearest to `p` (good to about length / vertex count). With a hint,
  // only the vertices within `window` of arc length around it are searched (across the wrap).
  double DistanceOf(glm::vec3 p, double hint = -1.0, double window = 0.5) const {
    std::size_t best = 0;
    double bestDistance = 1e300;
    auto consider = [&](std::size_t i) {
      const double d = glm::length(vertices[i] - glm::dvec3(p));
      if (d < bestDistance) {
        bestDistance = d;
        best = i;
      }
    };
    if (hint < 0.0) {
      for (std::size_t i = 0; i < vertices.size(); ++i) consider(i);
      return cumulative[best];
    }
    const double total = length();
    const std::size_t n = vertices.size();
    const auto step = static_cast<std::size_t>(window / total * double(n)) + 1;
    const auto centre = static_cast<std::size_t>(std::lower_bound(cumulative.begin(), cumulative.end(),
                                                                  std::fmod(hint, total)) - cumulative.begin());
    for (std::size_t k = 0; k <= 2 * step; ++k) consider((centre + n * 2 + k - step) % n);
    return cumulative[best];
  }
};

inline Polyline FinePolyline(const std::vector<engine::SplinePoint>& points, int segments, int samples) {
  Polyline line;
  const int perSegment = samples / segments;
  const std::size_t n = points.size();
  line.vertices.push_back(glm::dvec3(points[0].position));
  line.cumulative.push_back(0.0);
  for (int s = 0; s < segments; ++s) {
    const auto& a = points[static_cast<std::size_t>(s) % n];
    const auto& b = points[static_cast<std::size_t>(s + 1) % n];
    for (int k = 1; k <= perSegment; ++k) {
      const glm::dvec3 p = Bezier(a.position, a.tangent2, b.tangent, b.position, double(k) / perSegment);
      line.cumulative.push_back(line.cumulative.back() + glm::length(p - line.vertices.back()));
      line.vertices.push_back(p);
    }
  }
  return line;
}

}  // namespace spline_test
