#pragma once
// A purchase station that raises the level of the wagons the wagon station hands out. Its first
// price is already raised once when the scene starts; every purchase counts a level and raises the
// price again. The wagon configuration it raises is handed in; without one it only counts.

#include "game/stations/SellingStation.h"
#include "game/train/WagonsConfig.h"

namespace game {

class WagonsUpgrade : public SellingStation {
 public:
  WagonsConfig* levelsConfig = nullptr;    // its currentLevel goes up by one per purchase, up to maxLevel

 protected:
  void SetUpCost() override { UpdateCost(); }
  void Buy() override;
};

}  // namespace game
