#include "game/flow/tutorial/TutorialCardPlacement.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace game {

void TutorialCardPlacement::LateUpdate() {
  float top = restTop;
  if (keepClear && keepClear->gameObject().activeInHierarchy() && keepClear->laidOut()) {
    // Window pixels per reference pixel, from a card that has been laid out.
    float scale = 0.f;
    for (const engine::RectTransform* card : cards)
      if (card && card->laidOut() && card->sizeDelta.y > 0.f) {
        scale = (card->rect().max.y - card->rect().min.y) / card->sizeDelta.y;
        break;
      }
    if (scale > 0.f) top = std::max(restTop, keepClear->rect().max.y / scale + kGap);
  }
  for (engine::RectTransform* card : cards)
    if (card) card->anchoredPosition.y = -top;
}

}  // namespace game
