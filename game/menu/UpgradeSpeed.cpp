/*
 * Hands the train the bought level's table value as a speed increment.
 */
#include "game/menu/UpgradeSpeed.h"

#include "game/train/Train.h"

namespace game {

void UpgradeSpeed::Buy(std::int32_t level) {
  if (train) train->IncreaseMaxSpeed(values.ValueAt(level));
}

}  // namespace game
