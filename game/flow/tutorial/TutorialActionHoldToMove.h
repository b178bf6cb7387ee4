#pragma once
// The driving step: the player holds the screen until `_holdTimeToComplete` seconds of holding
// have added up, over as many holds as it takes. The hand shows the hold gesture while the screen
// is released, and a fill shows the time still to hold.

#include "game/flow/tutorial/TutorialAction.h"

namespace engine {
class Image;
}

namespace game {

class TutorialArm;

class TutorialActionHoldToMove : public TutorialAction {
 public:
  TutorialArm* _tutorialArm = nullptr;
  float _holdTimeToComplete = 2.f;  // seconds: long enough to see the train move and mine
  engine::Image* _fill = nullptr;   // its fill amount is the share of the time still to hold

  void ExecuteStart() override;
  void Execute() override;

  float timeHold() const { return _timeHold; }

 private:
  float _timeHold = 0.f;  // seconds of holding still needed
};

}  // namespace game
