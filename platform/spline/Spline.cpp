#include "platform/spline/Spline.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

namespace engine {

namespace {

constexpr float kCoincident = 1e-5f;        // world units: end points closer than this are one point
constexpr float kTinyDerivative = 1e-12f;   // squared; below it the tangent has no usable direction
constexpr float kFiniteStep = 1e-3f;        // parameter step of the fallback direction estimate

glm::vec3 Evaluate(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d, float t) {
  return a + t * (b + t * (c + t * d));
}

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

Spline::Cubic Spline::SegmentCubic(int segment) const {
  const SplinePoint& from = _points[static_cast<std::size_t>(segment)];
  const SplinePoint& to = _points[static_cast<std::size_t>((segment + 1) % pointCount())];
  const glm::vec3 p0 = from.position, c1 = from.tangent2, c2 = to.tangent, p3 = to.position;
  return Cubic{p0, 3.f * (c1 - p0), 3.f * (p0 - 2.f * c1 + c2), p3 - p0 + 3.f * (c1 - c2)};
}

bool Spline::ClosingSegmentIsEmpty() const {
  const glm::vec3 gap = _points.back().position - _points.front().position;
  return glm::dot(gap, gap) <= kCoincident * kCoincident;
}

void Spline::Rebuild() const {
  _dirty = false;
  const int segments = segmentCount();
  _cumulative.resize(static_cast<std::size_t>(segments * kSamplesPerSegment + 1));
  _cumulative[0] = 0.f;
  if (segments == 0) return;
  const bool emptyClosing = ClosingSegmentIsEmpty();
  float total = 0.f;
  std::size_t entry = 1;
  for (int s = 0; s < segments; ++s) {
    if (s == segments - 1 && emptyClosing) {  // the duplicate last point: no length at all
      for (int k = 0; k < kSamplesPerSegment; ++k) _cumulative[entry++] = total;
      break;
    }
    const Cubic c = SegmentCubic(s);
    glm::vec3 previous = c.a;
    for (int k = 1; k <= kSamplesPerSegment; ++k) {
      const float t = static_cast<float>(k) / kSamplesPerSegment;
      const glm::vec3 p = Evaluate(c.a, c.b, c.c, c.d, t);
      total += glm::length(p - previous);
      previous = p;
      _cumulative[entry++] = total;
    }
  }
}

double Spline::length() const {
  if (_dirty) Rebuild();
  return _cumulative.back();
}

double Spline::WrapFraction(double fraction) {
  if (fraction >= 0.0 && fraction < 1.0) return fraction;  // the usual case, without a floor call
  const double wrapped = fraction - std::floor(fraction);
  return wrapped >= 1.0 || !(wrapped >= 0.0) ? 0.0 : wrapped;  // -1e-20 would round up to 1; NaN to 0
}

double Spline::WrapDistance(double distance, double total) {
  if (distance >= 0.0 && distance < total) return distance;
  const double wrapped = distance - total * std::floor(distance / total);
  return wrapped >= total || !(wrapped >= 0.0) ? 0.0 : wrapped;
}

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

  const double d = WrapDistance(distance, total);
  // The first sample whose cumulative length reaches d; equal entries (zero-length stretches, the
  // empty closing segment) are skipped, so d = total lands at the end of the last real segment.
  const auto begin = _cumulative.begin();
  const auto found = std::lower_bound(begin + 1, _cumulative.end(), d, [](float entry, double value) { return entry < value; });
  const std::size_t j = found == _cumulative.end() ? _cumulative.size() - 1 : static_cast<std::size_t>(found - begin);
  const double before = _cumulative[j - 1], after = _cumulative[j];
  const double within = after > before ? (d - before) / (after - before) : 0.0;
  const std::size_t step = j - 1;
  const int segment = static_cast<int>(step / kSamplesPerSegment);
  const float t = static_cast<float>((static_cast<double>(step % kSamplesPerSegment) + within) / kSamplesPerSegment);

  const Cubic c = SegmentCubic(segment);
  sample.position = Evaluate(c.a, c.b, c.c, c.d, t);
  glm::vec3 derivative = c.b + t * (2.f * c.c + 3.f * t * c.d);
  if (glm::dot(derivative, derivative) < kTinyDerivative) {  // a handle on its point: look around t
    const float t0 = std::max(t - kFiniteStep, 0.f), t1 = std::min(t + kFiniteStep, 1.f);
    derivative = Evaluate(c.a, c.b, c.c, c.d, t1) - Evaluate(c.a, c.b, c.c, c.d, t0);
  }
  if (glm::dot(derivative, derivative) >= kTinyDerivative) sample.direction = glm::normalize(derivative);
  return sample;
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
