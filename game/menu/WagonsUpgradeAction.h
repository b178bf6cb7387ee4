#pragma once
// Raises the level of the wagons the wagon station hands out: buying level L makes the wagon
// configuration's current level L + 1.

#include "game/menu/MenuBuyAction.h"

namespace game {

class WagonsConfig;

class WagonsUpgradeAction : public MenuBuyAction {
 public:
  WagonsConfig* levelsConfig = nullptr;

  void Buy(std::int32_t level) override;
};

}  // namespace game
