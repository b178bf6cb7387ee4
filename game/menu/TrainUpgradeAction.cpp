/*
 * Looks for a train only when none was set, so a wired one is kept.
 */
#include "game/menu/TrainUpgradeAction.h"

#include "game/train/Train.h"
#include "platform/core/Scene.h"

namespace game {

void TrainUpgradeAction::Awake() {
  if (!train) train = scene().FindFirst<Train>();
}

}  // namespace game
