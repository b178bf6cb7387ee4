#include "game/menu/BuyWagon.h"

#include <algorithm>

#include "game/train/WagonsConfig.h"
#include "game/train/WagonsFactory.h"

namespace game {

void BuyWagon::Buy(std::int32_t) {
  if (_wagonsFactory) _wagonsFactory->JoinWagon(spawnLevel);
  _wagonsBought += 1;
  CountSpawnLevel();
  if (_wagonsFactory && _wagonsFactory->config) spawnLevel = std::min(spawnLevel, _wagonsFactory->config->maxLevel);
}

void BuyWagon::CountSpawnLevel() {
  // A setting below 1 would divide by zero; it counts as one purchase per level.
  const std::int32_t perLevel = std::max<std::int32_t>(_wagonsBuyToIncreaseLevel, 1);
  spawnLevel = _wagonsBought / perLevel + 1;
}

}  // namespace game
