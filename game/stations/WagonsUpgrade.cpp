#include "game/stations/WagonsUpgrade.h"

#include <algorithm>

namespace game {

void WagonsUpgrade::Buy() {
  SellingStation::ChangeUpgradeValues();
  // A purchase that changed nothing would take the player's money for a number on a sign.
  if (levelsConfig) levelsConfig->currentLevel = std::min(levelsConfig->currentLevel + 1, levelsConfig->maxLevel);
  UpdateCost();
}

}  // namespace game
