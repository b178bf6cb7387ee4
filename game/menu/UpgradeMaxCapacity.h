#pragma once
// Sets the train's hold capacity to the value of the level bought (a new capacity, not an
// increment, truncated to a whole number of parts). The hold is handed in by whoever builds the
// action; when it is not, the first hold in the scene is taken at creation.

#include "game/menu/TrainUpgradeAction.h"

namespace game {

class Ladle;

class UpgradeMaxCapacity : public TrainUpgradeAction {
 public:
  Ladle* ladle = nullptr;

  void Buy(std::int32_t level) override;

 protected:
  void Awake() override;
};

}  // namespace game
