/*
 * Holds a closed chain of points, each with its own pair of controls, and measures it on demand.
 * Successful edits go through Changed, which marks the table stale, and the first query afterwards
 * rebuilds it. Indices do not wrap here: a bad one is logged with the object's name and the edit
 * is dropped.
 */
#include "platform/spline/BezierSpline.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/spline/BezierVertexPath.h"

namespace engine {

const BezierSplinePoint& BezierSpline::GetPoint(int index) const {
  // Static, so the reference returned for a bad index stays valid after the call.
  static const BezierSplinePoint kNone{};
  return CheckIndex(index, "read") ? _points[static_cast<std::size_t>(index)] : kNone;
}

// Replaces the whole list, so any count is accepted, including none.
void BezierSpline::SetPoints(std::vector<BezierSplinePoint> points) {
  _points = std::move(points);
  Changed();
}

void BezierSpline::SetPoint(int index, const BezierSplinePoint& point) {
  if (!CheckIndex(index, "write")) return;
  _points[static_cast<std::size_t>(index)] = point;
  Changed();
}

void BezierSpline::SetPrecedingControl(int index, glm::vec3 position) {
  if (!CheckIndex(index, "set the preceding control of")) return;
  _points[static_cast<std::size_t>(index)].precedingControl = position;
  Changed();
}

void BezierSpline::SetFollowingControl(int index, glm::vec3 position) {
  if (!CheckIndex(index, "set the following control of")) return;
  _points[static_cast<std::size_t>(index)].followingControl = position;
  Changed();
}

bool BezierSpline::CheckIndex(int index, const char* what) const {
  if (index >= 0 && index < pointCount()) return true;
  Log::Errorf("bezier spline '{}': cannot {} point {} of {}", gameObject().name(), what, index, pointCount());
  return false;
}

void BezierSpline::Changed() {
  ++_version;
  _dirty = true;
}

void BezierSpline::Rebuild() const {
  _dirty = false;
  _curve.Clear();
  const std::size_t n = _points.size();
  // One point has no neighbour to join, so the cleared curve stays empty and its length is 0.
  if (n < 2) return;
  for (std::size_t i = 0; i < n; ++i) {
    const BezierSplinePoint& from = _points[i];
    // The last point joins back to the first. With two points this makes two segments, 0 to 1 and
    // 1 to 0, each shaped by its own controls.
    const BezierSplinePoint& to = _points[(i + 1) % n];
    _curve.AddSegment(from.position, from.followingControl, to.precedingControl, to.position);
  }
}

double BezierSpline::length() const {
  if (_dirty) Rebuild();
  return _curve.length();
}

BezierCurve::Sample BezierSpline::SampleAtDistance(double distance) const {
  if (_dirty) Rebuild();
  BezierCurve::Sample sample = _curve.SampleAtDistance(distance);
  // A single point has no segment, so the curve would report the origin; the point's own position
  // replaces it and the direction stays the default +Z.
  if (_points.size() == 1) sample.position = _points[0].position;
  return sample;
}

void BezierSpline::BuildVertexPath(float spacing, BezierVertexPath& path) const {
  // Fill reads the table directly, so a stale one would give vertices of the shape before the
  // edit.
  if (_dirty) Rebuild();
  path.Fill(_curve, spacing);
}

}  // namespace engine
