#include "platform/spline/BezierCurve.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace engine {

namespace {
constexpr float kTinyDerivative = 1e-12f;  // squared; below it the tangent has no usable direction
constexpr float kFiniteStep = 1e-3f;       // parameter step of the fallback direction estimate
}  // namespace

BezierCurve::Cubic BezierCurve::Cubic::FromControls(glm::vec3 p0, glm::vec3 c1, glm::vec3 c2, glm::vec3 p3) {
  return Cubic{p0, 3.f * (c1 - p0), 3.f * (p0 - 2.f * c1 + c2), p3 - p0 + 3.f * (c1 - c2)};
}

void BezierCurve::Clear() {
  _segments.clear();
  _cumulative.resize(1);
  _cumulative[0] = 0.f;
}

void BezierCurve::AddSegment(glm::vec3 p0, glm::vec3 c1, glm::vec3 c2, glm::vec3 p3) {
  const Cubic cubic = Cubic::FromControls(p0, c1, c2, p3);
  _segments.push_back(cubic);
  float total = _cumulative.back();
  glm::vec3 previous = cubic.a;
  for (int k = 1; k <= kSamplesPerSegment; ++k) {
    const glm::vec3 p = cubic.At(static_cast<float>(k) / kSamplesPerSegment);
    total += glm::length(p - previous);
    previous = p;
    _cumulative.push_back(total);
  }
}

void BezierCurve::AddEmptySegment() {
  _segments.push_back(Cubic{});
  _cumulative.insert(_cumulative.end(), kSamplesPerSegment, _cumulative.back());
}

double BezierCurve::WrapDistance(double distance, double total) {
  if (distance >= 0.0 && distance < total) return distance;
  const double wrapped = distance - total * std::floor(distance / total);
  return wrapped >= total || !(wrapped >= 0.0) ? 0.0 : wrapped;
}

BezierCurve::Sample BezierCurve::SampleAtDistance(double distance) const {
  Sample sample;
  if (_segments.empty()) return sample;
  sample.position = _segments[0].a;
  const double total = length();
  if (!(total > 0.0)) return sample;  // also catches a NaN length

  const double d = WrapDistance(distance, total);
  // The first sample whose cumulative length reaches d; equal entries (zero-length stretches, empty
  // segments) are skipped, so d = total lands at the end of the last real segment.
  const auto begin = _cumulative.begin();
  const auto found = std::lower_bound(begin + 1, _cumulative.end(), d, [](float entry, double value) { return entry < value; });
  const std::size_t j = found == _cumulative.end() ? _cumulative.size() - 1 : static_cast<std::size_t>(found - begin);
  const double before = _cumulative[j - 1], after = _cumulative[j];
  const double within = after > before ? (d - before) / (after - before) : 0.0;
  const std::size_t step = j - 1;
  const Cubic& c = _segments[step / kSamplesPerSegment];
  const float t = static_cast<float>((static_cast<double>(step % kSamplesPerSegment) + within) / kSamplesPerSegment);

  sample.position = c.At(t);
  glm::vec3 derivative = c.Derivative(t);
  if (glm::dot(derivative, derivative) < kTinyDerivative) {  // a handle on its point: look around t
    const float t0 = std::max(t - kFiniteStep, 0.f), t1 = std::min(t + kFiniteStep, 1.f);
    derivative = c.At(t1) - c.At(t0);
  }
  if (glm::dot(derivative, derivative) >= kTinyDerivative) sample.direction = glm::normalize(derivative);
  return sample;
}

}  // namespace engine
