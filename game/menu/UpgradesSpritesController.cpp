/*
 * Repaints a buy button's background, price area and icon from its configuration. Activate
 * remembers the last state and repaints only on a change, while Show and Hide always paint and
 * leave that state alone.
 */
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
  // The state starts as true, so a first Activate(true) paints nothing.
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
  TintParts(info.activeIcon.color);
}

void UpgradesSpritesController::Hide() {
  if (!_button) return;
  const BuyButtonInfo& info = _button->buttonInfo;
  Apply(_button->BG, info.sprites.backGround.inactiveSprite);
  Apply(_button->Price, info.sprites.pricePanel.inactiveSprite);
  Apply(_button->icon, info.inactiveIcon);
  TintParts(info.inactiveIcon.color);
}

void UpgradesSpritesController::TintParts(const glm::vec4& tint) {
  // Each tint starts from the part's own colour, not the image's current one, so repeated switches
  // don't darken it: 0.5 under a 0.78 tint is always 0.39.
  for (const IconPart& part : iconParts)
    if (part.image) part.image->color = tint * part.color;
}

}  // namespace game
