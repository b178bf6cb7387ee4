#include "game/menu/BuyWagon.h"

#include <algorithm>

#include "game/menu/UpgradesConfig.h"
#include "game/train/WagonsConfig.h"
#include "game/train/WagonsFactory.h"

namespace game {

void BuyWagon::Buy(std::int32_t) {
  // The wagon bought is of a level the configuration has, whatever the counter says.
  if (_wagonsFactory && _wagonsFactory->config) spawnLevel = std::clamp(spawnLevel, 1, std::max(1, _wagonsFactory->config->maxLevel));
  if (_wagonsFactory) _wagonsFactory->JoinWagon(spawnLevel);
  _wagonsBought = std::min(_wagonsBought + 1, UpgradesConfig::kMaxLevels);  // counts as the button's level does
  CountSpawnLevel();
  if (_wagonsFactory && _wagonsFactory->config) spawnLevel = std::min(spawnLevel, _wagonsFactory->config->maxLevel);
}

void BuyWagon::CountSpawnLevel() {
  // A setting below 1 would divide by zero; it counts as one purchase per level.
  const std::int32_t perLevel = std::max<std::int32_t>(_wagonsBuyToIncreaseLevel, 1);
  spawnLevel = _wagonsBought / perLevel + 1;
}

}  // namespace game
