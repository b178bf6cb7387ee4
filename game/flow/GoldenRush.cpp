/*
 * Slides the countdown label from its present height to `targetY` and plays the confetti, if there
 * is one.
 */
#include "game/flow/GoldenRush.h"

#include "game/flow/ConfettiBurst.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Tween.h"
#include "platform/ui/RectTransform.h"

namespace game {

void GoldenRush::Awake() { _rectTransform = gameObject().GetComponent<engine::RectTransform>(); }

void GoldenRush::Appear() {
  // Covers a call that comes before Awake has found the rect.
  if (!_rectTransform) _rectTransform = gameObject().GetComponent<engine::RectTransform>();
  if (engine::RectTransform* rect = _rectTransform) {
    // An earlier slide still running would write the same y as the new one.
    scene().tweens().CancelAll(gameObject());
    scene()
        .tweens()
        .Value(&gameObject(), rect->anchoredPosition.y, static_cast<float>(targetY), kSlideTime,
               [rect](float y) { rect->anchoredPosition.y = y; })
        .SetEase(engine::EaseType::OutCubic);
  }
  if (_confetti) _confetti->Play();
}

}  // namespace game
