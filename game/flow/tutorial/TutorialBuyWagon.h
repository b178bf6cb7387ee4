#pragma once
// The wagon-buying step: while it is current only the menu's wagon button reacts and the hand taps
// it. The train is held while the button can be bought; while the money does not reach, the train
// may drive on to earn it. When a wagon joins the train everything is let go and the step
// completes. The upgrade menu's panel is opened for the step when it is closed where the train
// stands, and closed again after it.

#include <glm/vec3.hpp>

#include "game/flow/tutorial/TutorialAction.h"

namespace game {

class MenuBuyButton;
class TutorialArm;

class TutorialBuyWagon : public TutorialAction {
 public:
  int _buttonIndex = 0;  // the menu's wagon purchase button
  TutorialArm* _arm = nullptr;
  glm::vec3 _offset{30.f, -30.f, 0.f};  // window pixels from the button's centre, y up: beside and below it

  void ExecuteStart() override;
  void Execute() override;  // the hold on the train, the menu kept open, the hand on the button
  // The train's wagon count changed; completes the step when the change is the one it waits for.
  void CompleteForEvent(int count);

  // The button the step works with now (the hand's, the only one that reacts).
  MenuBuyButton* button() const;

 protected:
  // Which menu button that is; the merging step asks for a wagon first when there is no pair.
  virtual int ActiveButton() const { return _buttonIndex; }

  // A wagon joined: the count rose. A wagon whose worn tool makes it leave is not a purchase.
  virtual bool IsStepChange(int count) const { return count > _lastCount; }

  bool _purchased = false;  // the step's button sold its upgrade during the step

 private:
  void PlaceArm();
  void OpenMenu();
  void CloseMenu();
  void Leave();

  engine::Subscription _wagonsCount;
  engine::Subscription _purchase;
  int _lastCount = 0;
  int _restrictedTo = -1;  // the button the menu is restricted to
};

}  // namespace game
