#pragma once
// Switches a buy button between its active look (the player can afford the next level) and its
// greyed inactive look: the button background, the price area and the upgrade icon each take the
// matching sprite and tint from the button's configuration. An icon drawn from several shapes
// lists the extra ones as parts, which take the icon's tint times their own colour. The button
// drives it.

#include <vector>

#include <glm/vec4.hpp>

#include "platform/core/Component.h"

namespace engine {
class Image;
}

namespace game {

class MenuBuyButton;

class UpgradesSpritesController : public engine::Component {
 public:
  struct IconPart {
    engine::Image* image = nullptr;
    glm::vec4 color{1.f};  // multiplied by the icon's tint of the look shown
  };

  MenuBuyButton* _button = nullptr;
  std::vector<IconPart> iconParts;

  bool ObjectActive() const { return _objectActive; }
  // Shows the look for `state`; nothing happens when that look is already shown.
  void Activate(bool state);
  void Show();
  void Hide();

 private:
  void TintParts(const glm::vec4& tint);

  bool _objectActive = true;
};

}  // namespace game
