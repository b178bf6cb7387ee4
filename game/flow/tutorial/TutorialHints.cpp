/*
 * Runs after the tutorial as a per-frame pass: Update refreshes two timers, Choose turns them and
 * the train's state into one hint, Show swaps the card, and PlaceArms moves the hands. The timers
 * must be brought up to date before Choose reads them. Choose also reads the hint of the previous
 * frame, so it has to run before Show replaces it.
 */
#include "game/flow/tutorial/TutorialHints.h"

#include <glm/vec3.hpp>

#include "game/collection/Ladle.h"
#include "game/common/LocalizedText.h"
#include "game/common/Strings.h"
#include "game/flow/tutorial/TutorialActionOnResourcesSell.h"
#include "game/flow/tutorial/TutorialArm.h"
#include "game/flow/tutorial/TutorialBuyWagon.h"
#include "game/flow/tutorial/TutorialManager.h"
#include "game/menu/MenuBuyButton.h"
#include "game/menu/UpgradeMenu.h"
#include "game/stations/TrackBuilding.h"
#include "game/train/Train.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace game {

namespace {

constexpr int kWagonButton = 0;  // the menu's wagon purchase button

const char* HintName(TutorialHints::Hint hint) {
  switch (hint) {
    case TutorialHints::Hint::None: return "none";
    case TutorialHints::Hint::NoWagon: return "no wagon";
    case TutorialHints::Hint::FullHold: return "full hold";
    case TutorialHints::Hint::Upgrade: return "upgrade";
  }
  return "?";
}

// Accepts null, so callers can pass list entries and failed lookups unchecked.
bool Reacts(const MenuBuyButton* buy) {
  return buy && buy->interactable() && !buy->IsMaxLevel() && buy->button && buy->button->interactable;
}

}  // namespace

MenuBuyButton* TutorialHints::Purchasable() const {
  if (!menu) return nullptr;
  for (MenuBuyButton* buy : menu->_buyButtons)
    if (Reacts(buy)) return buy;
  return nullptr;
}

bool TutorialHints::MenuOpen() const { return menu && menu->panel && menu->panel->activeInHierarchy(); }

void TutorialHints::Update() {
  if (!train || !train->ladle) return;
  if (tutorial && !tutorial->isCompleted()) {
    Show(Hint::None);
    return;
  }
  const float dt = scene().time().deltaTime();
  const int count = train->ladle->CurrentCount();
  // Any drop in the count restarts the clock, as from 5 to 3; an equal or growing count lets it
  // run on.
  _sinceSale = count < _lastCount ? 0.f : _sinceSale + dt;
  _lastCount = count;

  // Every purchase raises one button's level: the sum tells that something was bought.
  int levels = 0;
  if (menu)
    for (const MenuBuyButton* buy : menu->_buyButtons)
      if (buy) levels += buy->CurrentLevel();
  // Two levels adding up to 7 become 8 after a purchase, and the wait starts again; so it does
  // whenever nothing can be bought.
  if (levels != _levelsSeen || !Purchasable()) _affordableFor = 0.f;
  else _affordableFor += dt;
  _levelsSeen = levels;

  const Hint hint = Choose();
  Show(hint);
  PlaceArms(hint);
}

// The order of the tests is the priority: a missing wagon hides a full hold, which hides an
// upgrade. Relies on Update having checked the train and its ladle.
TutorialHints::Hint TutorialHints::Choose() const {
  if (train->wagons.empty()) return Hint::NoWagon;
  if (train->ladle->IsMax() && _sinceSale >= kUnsoldSeconds) return Hint::FullHold;
  // Once shown it stays while there is something to buy, so a player at the workshop is led
  // through every purchase the money allows.
  if (_hint == Hint::Upgrade && Purchasable()) return Hint::Upgrade;
  // A purchase has just zeroed this timer, so without the test above the hint would vanish for 20
  // seconds after each one.
  if (_affordableFor >= kUnboughtSeconds) return Hint::Upgrade;
  return Hint::None;
}

void TutorialHints::Show(Hint hint) {
  if (hint == _hint) return;
  _hint = hint;
  if (hint != Hint::None) engine::Log::Infof("tutorial: hint: {}", HintName(hint));
  if (text && hint != Hint::None) {
    const std::string& key = hint == Hint::NoWagon ? noWagonText : hint == Hint::FullHold ? fullHoldText : upgradeText;
    if (auto* label = text->gameObject().GetComponent<LocalizedText>()) label->Set(key);
    else text->text = Strings::Text(key);
  }
  if (card) card->SetActive(hint != Hint::None);
}

// At most one of station and button gets set, so the two hands never show together. It runs even
// when the hint is unchanged, because the menu may open or the camera move meanwhile.
void TutorialHints::PlaceArms(Hint hint) {
  const TrackBuilding* station = nullptr;
  MenuBuyButton* buy = nullptr;
  if (hint == Hint::FullHold) {
    station = sellingStation;
  } else if (hint == Hint::NoWagon || hint == Hint::Upgrade) {
    if (MenuOpen()) {
      buy = hint == Hint::Upgrade ? Purchasable()
            : menu && menu->_buyButtons.size() > kWagonButton ? menu->_buyButtons[kWagonButton] : nullptr;
      // The wagon button is picked by index, not by whether it reacts; if it does not, neither
      // hand shows while the menu is open.
      if (!Reacts(buy)) buy = nullptr;
    } else {
      station = upgradeStation;
    }
  }

  if (pointArm) {
    pointArm->ChangeState(station != nullptr);
    pointArm->stopAt = station;
    if (!_camera) _camera = engine::Camera::Main(scene());
    if (station && _camera) {
      const glm::vec3 screen = _camera->WorldToScreen(station->transform().position());
      pointArm->PlaceAt(TutorialActionOnResourcesSell::ArmPoint(glm::vec2(screen), glm::vec3(pointOffset, 0.f),
                                                                _camera->screenSize()));
    }
  }
  if (tapArm) {
    tapArm->ChangeState(buy != nullptr);
    tapArm->tap = buy ? buy->button : nullptr;
    auto* rect = buy ? buy->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    // Until the button is laid out its rectangle gives no position, so the hand stays where it
    // was.
    if (rect && rect->laidOut()) tapArm->PlaceAt(TutorialBuyWagon::TapPoint(*tapArm, *buy, tapOffset));
  }
}

}  // namespace game
