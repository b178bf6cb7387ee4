#pragma once
// Merges the train's first mergeable pair of equal wagons into one wagon of the next level; the level bought is not used, and without a pair nothing happens.

#include "game/menu/TrainUpgradeAction.h"

namespace game {

class MergeWagons : public TrainUpgradeAction {
 public:
  void Buy(std::int32_t level) override;
};

}  // namespace game
