#pragma once
// The merging step: the buying step's rules around the menu's merge button, completing at the
// first change of the train's wagon count after the merge was bought (two equal wagons became one).

#include "game/flow/tutorial/TutorialBuyWagon.h"

namespace game {

class TutorialActionMergeWagons : public TutorialBuyWagon {
 public:
  TutorialActionMergeWagons() { _buttonIndex = 1; }  // the menu's merge button

 protected:
  // The merged wagon leaves the train a few frames after the purchase; a wagon that wore out
  // before it changes nothing.
  bool IsStepChange(int) const override { return _purchased; }
};

}  // namespace game
