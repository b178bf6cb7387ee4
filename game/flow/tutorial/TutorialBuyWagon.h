#pragma once
// The wagon-buying step: while it is current only the menu's wagon button reacts, the train may
// not accelerate and the hand taps that button. When the train's wagon count changes (the wagon
// joined) everything is let go and the step completes. The upgrade menu's panel is opened for the
// step when it is closed where the train stopped, and closed again after it.

#include <glm/vec3.hpp>

#include "game/flow/tutorial/TutorialAction.h"

namespace game {

class TutorialArm;

class TutorialBuyWagon : public TutorialAction {
 public:
  int _buttonIndex = 0;  // the menu's wagon purchase button
  TutorialArm* _arm = nullptr;
  glm::vec3 _offset{30.f, -30.f, 0.f};  // window pixels from the button's centre, y up: beside and below it

  void ExecuteStart() override;
  void Execute() override;  // keeps the hand on the button as the menu pops in
  void CompleteForEvent(int count);

 private:
  void PlaceArm();

  engine::Subscription _wagonsCount;
  bool _openedMenu = false;  // the step opened the menu's panel, so it closes it
};

}  // namespace game
