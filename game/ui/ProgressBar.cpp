/*
 * Keeps the value as given but shows it clamped to 0..1, on whichever of the image, the world box
 * and its renderer are set.
 */
#include "game/ui/ProgressBar.h"

#include <algorithm>

#include "platform/core/Transform.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"

namespace game {

namespace {
constexpr float kMinWorldScale = 1e-3f;  // an empty world fill stays a sliver, never a zero scale matrix
}

void ProgressBar::SetProgress(float value) {
  _value = value;
  const float fill = std::clamp(value, 0.f, 1.f);
  if (progress) {
    progress->fillAmount = fill;
    if (useGradient) progress->color = gradient.Evaluate(fill);
  }
  if (worldFill) {
    const glm::vec3 scale = worldFill->localScale();
    worldFill->SetLocalScale({scale.x, scale.y, std::max(fill, kMinWorldScale)});
    const glm::vec3 at = worldFill->localPosition();
    // The box scales about its centre, so this shift holds the rear end still: length 2 at fill
    // 0.25 moves it to -0.75, spanning -1 to -0.5.
    worldFill->SetLocalPosition({at.x, at.y, -worldFillLength * 0.5f * (1.f - fill)});
  }
  if (worldFillRenderer && useGradient) worldFillRenderer->tint = gradient.Evaluate(fill);
}

}  // namespace game
