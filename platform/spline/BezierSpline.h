#pragma once
// A closed Bezier spline of independent points: each point has its own position and a preceding
// and a following control point (absolute world positions, moved freely, neither follows the
// other). Segment i runs from point i through its following control and the preceding control of
// point i + 1 to point i + 1; the last one closes the loop back to point 0. Lengths and positions
// come from the engine's shared BezierCurve table, rebuilt on the first query after an edit. The
// floating-point track builder (Track) shapes one.

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/spline/BezierCurve.h"

namespace engine {

class BezierVertexPath;

struct BezierSplinePoint {
  glm::vec3 position{0.f};
  glm::vec3 precedingControl{0.f};  // toward the previous point
  glm::vec3 followingControl{0.f};  // toward the next point

  // A point with both controls on it: the segments beside it leave it straight toward their controls.
  static BezierSplinePoint At(glm::vec3 position) { return {position, position, position}; }
  bool operator==(const BezierSplinePoint&) const = default;
};

class BezierSpline : public Component {
 public:
  const std::vector<BezierSplinePoint>& points() const { return _points; }
  int pointCount() const { return static_cast<int>(_points.size()); }
  // Out-of-range indices are reported on the error log; the read then gives a default point.
  const BezierSplinePoint& GetPoint(int index) const;
  void SetPoints(std::vector<BezierSplinePoint> points);
  void SetPoint(int index, const BezierSplinePoint& point);
  void SetPrecedingControl(int index, glm::vec3 position);
  void SetFollowingControl(int index, glm::vec3 position);

  std::uint64_t version() const { return _version; }  // bumped by every edit

  double length() const;
  BezierCurve::Sample SampleAtDistance(double distance) const;  // wraps around the loop
  // Fills `path` with vertices spaced about `spacing` apart along the whole loop.
  void BuildVertexPath(float spacing, BezierVertexPath& path) const;

 private:
  bool CheckIndex(int index, const char* what) const;
  void Changed();
  void Rebuild() const;

  std::vector<BezierSplinePoint> _points;
  std::uint64_t _version = 0;
  mutable BezierCurve _curve;
  mutable bool _dirty = true;
};

}  // namespace engine
