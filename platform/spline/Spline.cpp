#include "platform/spline/Spline.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

namespace engine {

namespace {

constexpr float kCoincident = 1e-5f;        // world units: end points closer than this are one point

}  // namespace

// ---- Control points ------------------------------------------------------------------------------

void Spline::SetPoints(std::vector<SplinePoint> points) {
  _points = std::move(points);
  Changed();
}

const SplinePoint& Spline::GetPoint(int index) const {
  static const SplinePoint kNone{};
  return CheckIndex(index, "read") ? _points[static_cast<std::size_t>(index)] : kNone;
}

void Spline::SetPoint(int index, const SplinePoint& point) {
  if (!CheckIndex(index, "write")) return;
  _points[static_cast<std::size_t>(index)] = point;
  Changed();
}

void Spline::SetPointPosition(int index, glm::vec3 position) {
  if (!CheckIndex(index, "move")) return;
  _points[static_cast<std::size_t>(index)].SetPosition(position);
  Changed();
}

void Spline::SetPointTangents(int index, glm::vec3 tangent, glm::vec3 tangent2) {
  if (!CheckIndex(index, "set the handles of")) return;
  SplinePoint& point = _points[static_cast<std::size_t>(index)];
  point.SetTangent(tangent);
  point.SetTangent2(tangent2);
  Changed();
}

bool Spline::CheckIndex(int index, const char* what) const {
  if (index >= 0 && index < pointCount()) return true;
  Log::Errorf("spline '{}': cannot {} point {} of {}", gameObject().name(), what, index, pointCount());
  return false;
}

void Spline::Changed() {
  ++_version;
  _dirty = true;
  OnChanged.Raise();
}

// ---- Geometry ------------------------------------------------------------------------------------

bool Spline::ClosingSegmentIsEmpty() const {
  const glm::vec3 gap = _points.back().position - _points.front().position;
  return glm::dot(gap, gap) <= kCoincident * kCoincident;
}

void Spline::Rebuild() const {
  _dirty = false;
  _curve.Clear();
  const int segments = segmentCount();
  if (segments == 0) return;
  const bool emptyClosing = ClosingSegmentIsEmpty();
  for (int s = 0; s < segments; ++s) {
    if (s == segments - 1 && emptyClosing) {  // the duplicate last point: no length at all
      _curve.AddEmptySegment();
      break;
    }
    const SplinePoint& from = _points[static_cast<std::size_t>(s)];
    const SplinePoint& to = _points[static_cast<std::size_t>((s + 1) % pointCount())];
    _curve.AddSegment(from.position, from.tangent2, to.tangent, to.position);
  }
}

double Spline::length() const {
  if (_dirty) Rebuild();
  return _curve.length();
}

double Spline::WrapFraction(double fraction) {
  if (fraction >= 0.0 && fraction < 1.0) return fraction;  // the usual case, without a floor call
  const double wrapped = fraction - std::floor(fraction);
  return wrapped >= 1.0 || !(wrapped >= 0.0) ? 0.0 : wrapped;  // -1e-20 would round up to 1; NaN to 0
}

double Spline::WrapDistance(double distance, double total) { return BezierCurve::WrapDistance(distance, total); }

double Spline::DistanceToFraction(double distance) const {
  const double total = length();
  return total > 0.0 ? WrapFraction(distance / total) : 0.0;
}

Spline::Sample Spline::SampleAtDistance(double distance) const {
  const double total = length();
  Sample sample;
  if (_points.empty()) return sample;
  sample.position = _points[0].position;
  if (!(total > 0.0)) return sample;  // also catches a NaN length
  return _curve.SampleAtDistance(distance);
}

// ---- Placing -------------------------------------------------------------------------------------

glm::quat Spline::FacingRotation(glm::vec3 direction) {
  // Yaw about Y, then pitch about X (Euler order Z, X, Y with no roll), built from the direction
  // with the half-angle identities (cos a/2, sin a/2) ~ (1 + cos a, sin a) ~ (sin a, 1 - cos a),
  // taking whichever does not cancel. Both hold for any scale, so one normalize at the end does.
  const float horizontal = std::sqrt(direction.x * direction.x + direction.z * direction.z);
  const float length = std::sqrt(horizontal * horizontal + direction.y * direction.y);
  if (!(length > 0.f)) return glm::quat(1.f, 0.f, 0.f, 0.f);
  glm::quat yaw(1.f, 0.f, 0.f, 0.f);  // cos yaw = z / horizontal, sin yaw = x / horizontal
  if (horizontal > 0.f)
    yaw = direction.z >= 0.f ? glm::quat(horizontal + direction.z, 0.f, direction.x, 0.f)
                             : glm::quat(direction.x, 0.f, horizontal - direction.z, 0.f);
  // cos pitch = horizontal / length >= 0, sin pitch = -y / length (a positive pitch tips the nose down).
  const glm::quat pitch(length + horizontal, -direction.y, 0.f, 0.f);
  const glm::quat q = yaw * pitch;
  return q * (1.f / std::sqrt(glm::dot(q, q)));
}

void Spline::Place(Transform& transform, double distance) const {
  const Sample sample = SampleAtDistance(distance);
  transform.SetPositionAndRotation(sample.position, FacingRotation(sample.direction));
}

}  // namespace engine
