#pragma once
// The switchable looks of a buy button's two backgrounds: the whole button and its price area.

#include "game/menu/ButtonSprites.h"

namespace game {

struct UpgradeMenuButtonSprites {
  ButtonSprites backGround;
  ButtonSprites pricePanel;
};

}  // namespace game
