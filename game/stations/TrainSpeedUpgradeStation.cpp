#include "game/stations/TrainSpeedUpgradeStation.h"

#include "game/train/Train.h"

namespace game {

void TrainSpeedUpgradeStation::Buy() {
  if (train) train->IncreaseMaxSpeed(valueToAdd);
  ChangeUpgradeValues();
}

void TrainSpeedUpgradeStation::ChangeUpgradeValues() {
  // The step counter of anyResource is left running here, unlike the base.
  currentLvl += 1;
  if (stepToMultiply <= static_cast<float>(currentLvl)) valueToAdd *= multiplier;
  UpdateCost();
}

}  // namespace game
