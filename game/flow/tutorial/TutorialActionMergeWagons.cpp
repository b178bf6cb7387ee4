/*
 * Chooses which menu button the merging step works with, afresh on every call.
 */
#include "game/flow/tutorial/TutorialActionMergeWagons.h"

#include "game/flow/tutorial/TutorialManager.h"
#include "game/train/Train.h"

namespace game {

namespace {
constexpr int kWagonButton = 0;  // the menu's wagon purchase button
}  // namespace

int TutorialActionMergeWagons::ActiveButton() const {
  const Train* player = manager ? manager->player : nullptr;
  int level = 0, forMerge = 0, toMerge = 0;
  // The pair may be gone after the purchase, so _purchased keeps the answer on the merge button.
  if (!_purchased && player && !player->CanMerge(level, forMerge, toMerge)) return kWagonButton;
  return _buttonIndex;
}

}  // namespace game
