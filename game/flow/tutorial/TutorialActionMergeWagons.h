#pragma once
// The merging step: the buying step's rules around the menu's merge button, completing at the
// first change of the train's wagon count after the merge was bought (two equal wagons became one).
// While the train has no two equal wagons (a worn-out tool's wagon has left) the step works with
// the wagon button instead, so the player can buy the pair; with only the merge button reacting a
// train without a pair could never get one.

#include "game/flow/tutorial/TutorialBuyWagon.h"

namespace game {

class TutorialActionMergeWagons : public TutorialBuyWagon {
 public:
  TutorialActionMergeWagons() { _buttonIndex = 1; }  // the menu's merge button

 protected:
  // The merged wagon leaves the train a few frames after the purchase; a wagon that wore out
  // before it changes nothing.
  bool IsStepChange(int) const override { return _purchased; }
  int ActiveButton() const override;
};

}  // namespace game
