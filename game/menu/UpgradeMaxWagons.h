#pragma once
// Raises the train's wagon limit by the value of the level bought, truncated to a whole number; the train then announces its new limit.

#include "game/menu/TrainUpgradeAction.h"

namespace game {

class UpgradeMaxWagons : public TrainUpgradeAction {
 public:
  void Buy(std::int32_t level) override;
};

}  // namespace game
