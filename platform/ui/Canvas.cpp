/*
 * Turns the window and reference sizes into one scale factor, and keeps the canvas on the
 * UiSystem's list while it is enabled.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Scene.h"
#include "platform/ui/UiSystem.h"

namespace engine {

float Canvas::ScaleFactor(glm::vec2 windowSize, glm::vec2 referenceSize, float matchWidthOrHeight) {
  constexpr float kMinSide = 1.f;  // a minimised window reports 0; keep the factor finite
  if (referenceSize.x < kMinSide || referenceSize.y < kMinSide) return 1.f;
  const glm::vec2 window = glm::max(windowSize, glm::vec2(kMinSide));
  const float byWidth = std::log2(window.x / referenceSize.x);
  const float byHeight = std::log2(window.y / referenceSize.y);
  const float match = std::clamp(matchWidthOrHeight, 0.f, 1.f);
  // With a match of 0.5, a window twice as wide and half as high as the reference gives 1 + (-1 -
  // 1) * 0.5 = 0, so the factor is exp2(0) = 1.
  return std::exp2(byWidth + (byHeight - byWidth) * match);
}

void Canvas::OnEnable() { scene().System<UiSystem>().Register(this); }

void Canvas::OnDisable() { scene().System<UiSystem>().Unregister(this); }

}  // namespace engine
