/*
 * Prefers the ladle set on the action to the train's own and passes it the truncated value with
 * the level; with neither, nothing changes.
 */
#include "game/menu/UpgradeMaxCapacity.h"

#include "game/collection/Ladle.h"
#include "game/common/Rounding.h"
#include "game/train/Train.h"

namespace game {

void UpgradeMaxCapacity::Buy(std::int32_t level) {
  Ladle* hold = ladle ? ladle : (train ? train->ladle : nullptr);
  if (hold) hold->SetMaxCapacity(Rounding::Truncate(values.ValueAt(level)), level);
}

}  // namespace game
