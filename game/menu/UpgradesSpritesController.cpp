#include "game/menu/UpgradesSpritesController.h"

#include "game/menu/MenuBuyButton.h"
#include "game/menu/SpriteLook.h"
#include "platform/ui/Image.h"

namespace game {
namespace {

void Apply(engine::Image* image, const SpriteLook& look) {
  if (!image) return;
  image->sprite = look.sprite;
  image->color = look.color;
}

}  // namespace

void UpgradesSpritesController::Activate(bool state) {
  if (state == _objectActive) return;
  _objectActive = state;
  if (state)
    Show();
  else
    Hide();
}

void UpgradesSpritesController::Show() {
  if (!_button) return;
  const BuyButtonInfo& info = _button->buttonInfo;
  Apply(_button->BG, info.sprites.backGround.activeSprite);
  Apply(_button->Price, info.sprites.pricePanel.activeSprite);
  Apply(_button->icon, info.activeIcon);
}

void UpgradesSpritesController::Hide() {
  if (!_button) return;
  const BuyButtonInfo& info = _button->buttonInfo;
  Apply(_button->BG, info.sprites.backGround.inactiveSprite);
  Apply(_button->Price, info.sprites.pricePanel.inactiveSprite);
  Apply(_button->icon, info.inactiveIcon);
}

}  // namespace game
