/*
 * Moves the wagon configuration one level past the one bought, so 2 gives 3, and does nothing
 * without a configuration.
 */
#include "game/menu/WagonsUpgradeAction.h"

#include "game/train/WagonsConfig.h"

namespace game {

void WagonsUpgradeAction::Buy(std::int32_t level) {
  if (levelsConfig) levelsConfig->currentLevel = level + 1;
}

}  // namespace game
