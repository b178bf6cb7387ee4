#pragma once
// The hints that keep a player from being stranded once the tutorial is over. Each frame it looks
// for the first of three situations and shows its card and hand until the situation is gone:
// the train has no wagon left (stop at the workshop and buy one; the wagon then costs at most
// what the player has), the hold is full and nothing has been sold for a while (let go at the
// mill), an upgrade has been affordable for a while and nothing was bought (stop at the
// workshop). While the menu is open the hand taps the button to buy instead of pointing at the
// workshop. Nothing shows while the tutorial itself runs.

#include <string>

#include <glm/vec2.hpp>

#include "platform/core/Component.h"

namespace engine {
class Camera;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class MenuBuyButton;
class TrackBuilding;
class Train;
class TutorialArm;
class TutorialManager;
class UpgradeMenu;

class TutorialHints : public engine::Component {
 public:
  static constexpr float kUnsoldSeconds = 20.f;    // a full hold unsold this long gets the mill's hint
  static constexpr float kUnboughtSeconds = 20.f;  // an upgrade affordable this long gets the workshop's

  enum class Hint { None, NoWagon, FullHold, Upgrade };

  // ---- Wiring (the builder) ----------------------------------------------------------------------
  TutorialManager* tutorial = nullptr;  // no hint while it runs
  Train* train = nullptr;
  TrackBuilding* sellingStation = nullptr;
  TrackBuilding* upgradeStation = nullptr;
  UpgradeMenu* menu = nullptr;
  engine::GameObject* card = nullptr;  // shown with a hint
  engine::Text* text = nullptr;
  TutorialArm* pointArm = nullptr;     // on a station
  TutorialArm* tapArm = nullptr;       // on a menu button
  glm::vec2 pointOffset{0.f, 0.f};     // window pixels from the station's screen point, y up
  glm::vec2 tapOffset{30.f, -30.f};    // from the button's centre
  std::string noWagonText, fullHoldText, upgradeText;  // strings-table keys of the three hints

  Hint hint() const { return _hint; }
  // The first menu button a press would buy now, or null: affordable, below its last level and
  // reacting.
  MenuBuyButton* Purchasable() const;

 protected:
  void Update() override;

 private:
  Hint Choose() const;
  void Show(Hint hint);
  void PlaceArms(Hint hint);
  bool MenuOpen() const;

  Hint _hint = Hint::None;
  float _sinceSale = 0.f;        // seconds since the hold last shrank
  float _affordableFor = 0.f;    // seconds something has been purchasable with nothing bought
  int _lastCount = 0;
  int _levelsSeen = -1;          // the menu buttons' levels added up, last frame
  engine::Camera* _camera = nullptr;
};

}  // namespace game
