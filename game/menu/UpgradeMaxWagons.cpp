/*
 * Truncates the level's value, so 2.9 becomes 2, and hands it to the train, if any.
 */
#include "game/menu/UpgradeMaxWagons.h"

#include "game/common/Rounding.h"
#include "game/train/Train.h"

namespace game {

void UpgradeMaxWagons::Buy(std::int32_t level) {
  if (train) train->IncreaseMaxWagons(Rounding::Truncate(values.ValueAt(level)));
}

}  // namespace game
