#pragma once
// Raises the train's top speed by the value of the level bought (an increment, not a new top speed).

#include "game/menu/TrainUpgradeAction.h"

namespace game {

class UpgradeSpeed : public TrainUpgradeAction {
 public:
  void Buy(std::int32_t level) override;
};

}  // namespace game
