/*
 * A purchase raises the train's wagon limit, then calls UpdateCost.
 */
#include "game/stations/TrainMaxWagonsUpgradeStation.h"

#include "game/train/Train.h"

namespace game {

void TrainMaxWagonsUpgradeStation::Buy() {
  if (train) train->IncreaseMaxWagons(valueToAdd);
  UpdateCost();
}

}  // namespace game
