#pragma once
// Switches a buy button between its active look (the player can afford the next level) and its
// greyed inactive look: the button background, the price area and the upgrade icon each take the
// matching sprite and tint from the button's configuration. The button drives it.

#include "platform/core/Component.h"

namespace game {

class MenuBuyButton;

class UpgradesSpritesController : public engine::Component {
 public:
  MenuBuyButton* _button = nullptr;

  bool ObjectActive() const { return _objectActive; }
  // Shows the look for `state`; nothing happens when that look is already shown.
  void Activate(bool state);
  void Show();
  void Hide();

 private:
  bool _objectActive = true;
};

}  // namespace game
