#pragma once
// Keeps the tutorial's hint cards clear of the level's countdown pill: while the pill is shown the
// cards move down to just below it, and they go back to their place under the HUD when it is
// gone. The builder hands it the cards; the composition root hands it the pill.

#include <vector>

#include "platform/core/Component.h"

namespace engine {
class RectTransform;
}

namespace game {

class TutorialCardPlacement : public engine::Component {
 public:
  static constexpr float kGap = 24.f;  // reference pixels between the pill and a card

  std::vector<engine::RectTransform*> cards;  // anchored at the top centre
  float restTop = 0.f;                         // reference pixels from the top edge to a card's top
  engine::RectTransform* keepClear = nullptr;  // the countdown pill

 protected:
  void LateUpdate() override;
};

}  // namespace game
