/*
 * Computes the curves as stateless functions; callers keep the progress and scale the result.
 */
#include "game/common/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace game {
namespace {
float Clamp01(float t) { return std::clamp(t, 0.f, 1.f); }
constexpr float kPi = std::numbers::pi_v<float>;
}  // namespace

float Ease::InCubic(float t) {
  const float c = Clamp01(t);
  return c * c * c;
}

float Ease::OutCubic(float t) {
  const float u = Clamp01(t) - 1.f;
  return 1.f + u * u * u;
}

float Ease::InOutCubic(float t) {
  const float x = 2.f * Clamp01(t);
  if (x < 1.f) return 0.5f * x * x * x;
  // The second half mirrors the first: t = 0.75 gives u = -0.5 and a result of 0.9375.
  const float u = x - 2.f;
  return 0.5f * (u * u * u + 2.f);
}

float Ease::JumpLinear(float t) {
  const float u = 2.f * Clamp01(t) - 1.f;
  return 1.f - u * u;
}

// `a` counts half turns: 2 rises and returns, while 1 ends at the peak.
float Ease::JumpSine(float t, float a) { return (std::cos(kPi + a * kPi * Clamp01(t)) + 1.f) / 2.f; }

float Ease::JumpSineTest(float t, float a) { return std::cos(kPi + a * kPi * Clamp01(t)) / 2.f; }

}  // namespace game
