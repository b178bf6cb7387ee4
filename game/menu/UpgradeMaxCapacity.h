#pragma once
// Sets the train's hold capacity to the value of the level bought (a new capacity, not an
// increment, truncated to a whole number of parts). The hold is the train's, unless whoever builds
// the action hands in another.

#include "game/menu/TrainUpgradeAction.h"

namespace game {

class Ladle;

class UpgradeMaxCapacity : public TrainUpgradeAction {
 public:
  Ladle* ladle = nullptr;

  void Buy(std::int32_t level) override;
};

}  // namespace game
