#pragma once
// Buys a wagon: the factory joins a wagon of the current spawn level to the train, and every
// `_wagonsBuyToIncreaseLevel` purchases raise the level of the wagons bought by one, up to the
// wagon configuration's highest level. Its counter equals the wagon button's level and is rebuilt
// from it when a save is loaded.

#include <cstdint>

#include "game/menu/TrainUpgradeAction.h"

namespace game {

class WagonsFactory;

class BuyWagon : public TrainUpgradeAction {
 public:
  WagonsFactory* _wagonsFactory = nullptr;
  std::int32_t spawnLevel = 1;                 // the level of the next wagon bought
  std::int32_t _wagonsBought = 1;              // equals the wagon button's level
  std::int32_t _wagonsBuyToIncreaseLevel = 64;  // purchases that raise the spawn level by one

  void Buy(std::int32_t level) override;
  // The spawn level from the purchases so far, without the clamp to the highest wagon level.
  void CountSpawnLevel();
};

}  // namespace game
