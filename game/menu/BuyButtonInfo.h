#pragma once
// The configuration of one upgrade sold by a menu buy button: its icon in both looks, the looks of
// its backgrounds, its levels with the value each applies, and one price table per resource a
// level costs (the order of the list is the order of the price panels and of spending). Read from
// assets/config/upgrades.json by UpgradesConfig.

#include <string>
#include <vector>

#include "game/common/UpgradeValues.h"
#include "game/menu/Price.h"
#include "game/menu/SpriteLook.h"
#include "game/menu/UpgradeMenuButtonSprites.h"

namespace game {

struct BuyButtonInfo {
  std::string title;  // the strings key of the caption the button shows ("menu.wagon")
  SpriteLook activeIcon;
  SpriteLook inactiveIcon;
  UpgradeMenuButtonSprites sprites;
  UpgradeValues upgradeValues;
  std::vector<Price> priceList;
};

}  // namespace game
