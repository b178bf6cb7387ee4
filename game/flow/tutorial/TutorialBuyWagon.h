#pragma once
// The wagon-buying step: while it is current only the menu's wagon button reacts. While the
// button can be bought the train is held, the menu's panel is open and the hand taps the button;
// while the money does not reach, the step shows how to earn it instead: the train drives, the
// card says to let go at the mill (or to mine on when the hold is empty) and a second hand points
// at the mill. When a wagon joins the train everything is let go and the step completes. The
// panel the step opened is closed again after it.

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "game/flow/tutorial/TutorialAction.h"

namespace engine {
class Camera;
class Text;
}  // namespace engine

namespace game {

class MenuBuyButton;
class TutorialArm;

class TutorialBuyWagon : public TutorialAction {
 public:
  int _buttonIndex = 0;  // the menu's wagon purchase button
  TutorialArm* _arm = nullptr;
  glm::vec3 _offset{30.f, -30.f, 0.f};  // window pixels from the button's centre, y up: beside and below it
  // How to earn the price: the hand on the mill, the card's text while buying and while earning.
  TutorialArm* _earnArm = nullptr;
  glm::vec3 _earnOffset{0.f, 0.f, 0.f};  // window pixels from the mill's screen point, y up
  engine::Text* _hint = nullptr;
  std::string _buyText, _sellText, _mineText;  // strings-table keys of the card's hint

  void ExecuteStart() override;
  void Execute() override;  // the hold on the train, the menu kept open, the hand on the button
  // The train's wagon count changed; completes the step when the change is the one it waits for.
  void CompleteForEvent(int count);

  // The button the step works with now (the hand's, the only one that reacts).
  MenuBuyButton* button() const;
  // Where `arm`'s fingertip goes to tap `button`: its centre plus `offset` (window pixels, y up),
  // moved up where the hand would cover one of the button's prices.
  static glm::vec2 TapPoint(const TutorialArm& arm, const MenuBuyButton& button, glm::vec2 offset);
  // Whether that button can be bought now; false while the step shows how to earn the price.
  bool canBuy() const;

 protected:
  // Which menu button that is; the merging step asks for a wagon first when there is no pair.
  virtual int ActiveButton() const { return _buttonIndex; }

  // A wagon joined: the count rose. A wagon whose worn tool makes it leave is not a purchase.
  virtual bool IsStepChange(int count) const { return count > _lastCount; }

  bool _purchased = false;  // the step's button sold its upgrade during the step

 private:
  void PlaceArm();
  void PlaceEarnArm();
  void Refresh();  // buying or earning, as the money stands
  void OpenMenu();
  void CloseMenu();
  void Leave();

  engine::Subscription _wagonsCount;
  engine::Subscription _purchase;
  int _lastCount = 0;
  int _restrictedTo = -1;  // the button the menu is restricted to
  engine::Camera* _camera = nullptr;
  bool _wasBuying = false;
};

}  // namespace game
