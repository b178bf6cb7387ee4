#include "game/menu/UpgradeMaxCapacity.h"

#include "game/collection/Ladle.h"
#include "game/common/Rounding.h"
#include "platform/core/Scene.h"

namespace game {

void UpgradeMaxCapacity::Awake() {
  TrainUpgradeAction::Awake();
  if (!ladle) ladle = scene().FindFirst<Ladle>();
}

void UpgradeMaxCapacity::Buy(std::int32_t level) {
  if (ladle) ladle->SetMaxCapacity(Rounding::Truncate(values.ValueAt(level)), level);
}

}  // namespace game
