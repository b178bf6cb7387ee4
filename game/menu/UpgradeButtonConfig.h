#pragma once
// Everything the upgrades file says about one button of the upgrade menu: the upgrade it sells
// (BuyButtonInfo) and the button's own settings (whether a loaded level is applied again, whether
// level 1 applies its value at load, and its desktop shortcut key).

#include <string>

#include "game/menu/BuyButtonInfo.h"

namespace game {

struct UpgradeButtonConfig {
  BuyButtonInfo info;
  bool applyLevelOnLoad = true;
  bool firstValueIsStarting = false;
  std::string key = "capslock";  // an Input key name; empty for no shortcut
};

}  // namespace game
