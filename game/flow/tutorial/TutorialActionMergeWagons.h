#pragma once
// The merging step: the buying step's rules around the menu's merge button, completing when a
// merge has changed the train's wagon count (two equal wagons became one).

#include "game/flow/tutorial/TutorialBuyWagon.h"

namespace game {

class TutorialActionMergeWagons : public TutorialBuyWagon {
 public:
  TutorialActionMergeWagons() { _buttonIndex = 1; }  // the menu's merge button
};

}  // namespace game
