/*
 * Runs a tutorial step that ends on a change in the train's wagon count and steers the player
 * toward the purchase until then. ExecuteStart narrows the menu to one button and subscribes to
 * the events; Execute then keeps calling Refresh, which switches between two states depending on
 * canBuy. While the button can be pressed, the menu is open, the train is held and one hand taps;
 * otherwise the train may drive, and a second hand points at the selling station if there is
 * cargo. CompleteForEvent finishes the step through Leave, which gives back the train and the
 * menu.
 */
#include "game/flow/tutorial/TutorialBuyWagon.h"

#include <glm/vec2.hpp>

#include "game/collection/Ladle.h"
#include "game/common/LocalizedText.h"
#include "game/flow/tutorial/TutorialActionOnResourcesSell.h"
#include "game/flow/tutorial/TutorialArm.h"
#include "game/flow/tutorial/TutorialManager.h"
#include "game/menu/MenuBuyButton.h"
#include "game/menu/PricePanel.h"
#include "game/menu/UpgradeMenu.h"
#include "game/stations/TrackBuilding.h"
#include "game/train/Train.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/core/Tween.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace game {

namespace {
constexpr float kMenuPopSeconds = 0.25f;    // as quick as the upgrade station's own opening
constexpr float kMenuCloseSeconds = 0.2f;   // and its closing
}  // namespace

// Null when the manager or menu is not set or ActiveButton gives an index outside the list, so
// callers check the result.
MenuBuyButton* TutorialBuyWagon::button() const {
  UpgradeMenu* menu = manager ? manager->upgradeMenu : nullptr;
  const int index = ActiveButton();
  if (!menu || index < 0 || index >= static_cast<int>(menu->_buyButtons.size())) return nullptr;
  return menu->_buyButtons[static_cast<std::size_t>(index)];
}

bool TutorialBuyWagon::canBuy() const {
  const MenuBuyButton* b = button();
  return b && b->interactable();
}

void TutorialBuyWagon::ExecuteStart() {
  Train* player = manager ? manager->player : nullptr;
  _restrictedTo = ActiveButton();
  if (UpgradeMenu* menu = manager ? manager->upgradeMenu : nullptr) menu->SetInteractableOnly(_restrictedTo);
  // The handle check keeps a repeated start from subscribing twice. The current count is stored
  // first, so the first event already has a previous value.
  if (player && !_wagonsCount) {
    _lastCount = static_cast<int>(player->wagons.size());
    _wagonsCount = player->wagonsCountChange.Subscribe([this](int count) { CompleteForEvent(count); });
  }
  UpgradeMenu* menu = manager ? manager->upgradeMenu : nullptr;
  // Listens to the button at _buttonIndex, which need not be the one ActiveButton currently picks.
  if (menu && !_purchase && _buttonIndex >= 0 && _buttonIndex < static_cast<int>(menu->_buyButtons.size()))
    if (MenuBuyButton* own = menu->_buyButtons[static_cast<std::size_t>(_buttonIndex)])
      _purchase = own->OnActionStart.Subscribe([this](int) { _purchased = true; });
  Refresh();
}

void TutorialBuyWagon::Execute() {
  // Once the step is complete, a further Refresh could reopen the menu and hold the train that
  // Leave has just released.
  if (completeState) return;
  // ActiveButton may give another index while the step runs; the menu restriction is renewed only
  // when it does.
  if (const int active = ActiveButton(); active != _restrictedTo) {
    _restrictedTo = active;
    if (UpgradeMenu* menu = manager ? manager->upgradeMenu : nullptr) menu->SetInteractableOnly(active);
  }
  Refresh();
}

// No step asks for a purchase that cannot be bought: until the money reaches, the train drives
// and the card and the second hand show where the money comes from.
void TutorialBuyWagon::Refresh() {
  Train* player = manager ? manager->player : nullptr;
  const bool buying = canBuy();
  // Opening is requested on every refresh, but closing only on the change from buying to not
  // buying, so a step still waiting for money leaves the menu alone.
  if (buying) OpenMenu();  // the upgrade station closes the panel when the train leaves it
  else if (_wasBuying) CloseMenu();
  _wasBuying = buying;
  if (player) player->canAccelerate = !buying;
  const Ladle* ladle = player ? player->ladle : nullptr;
  const bool sell = !buying && ladle && ladle->HasResources();
  if (_hint) {
    // Falls back to the buy text when neither earning text is set. With only _mineText set and
    // cargo aboard, the chosen key is the empty _sellText, so the label keeps its present text.
    const std::string& key = buying || (_sellText.empty() && _mineText.empty()) ? _buyText : sell ? _sellText : _mineText;
    if (auto* label = _hint->gameObject().GetComponent<LocalizedText>(); label && !key.empty() && label->key() != key)
      label->Set(key);
  }
  if (_arm) {
    _arm->ChangeState(buying);
    const MenuBuyButton* b = button();
    // Cleared along with the fade, so a reader of the hand is not sent to a button that cannot be
    // bought.
    _arm->tap = buying && b ? b->button : nullptr;
  }
  PlaceArm();
  if (_earnArm) {
    _earnArm->ChangeState(sell);
    _earnArm->stopAt = sell && manager ? manager->sellingStation : nullptr;
    if (sell) PlaceEarnArm();
  }
}

// Projects the station into the window again on each call, since both the camera and the train's
// view can move while the hand is shown.
void TutorialBuyWagon::PlaceEarnArm() {
  TrackBuilding* station = manager ? manager->sellingStation : nullptr;
  if (!_camera) _camera = engine::Camera::Main(scene());
  if (!station || !_camera || !_earnArm) return;
  const glm::vec3 screen = _camera->WorldToScreen(station->transform().position());
  _earnArm->PlaceAt(TutorialActionOnResourcesSell::ArmPoint(glm::vec2(screen), _earnOffset, _camera->screenSize()));
}

void TutorialBuyWagon::OpenMenu() {
  UpgradeMenu* menu = manager ? manager->upgradeMenu : nullptr;
  if (!menu || !menu->panel) return;
  engine::GameObject& panel = *menu->panel;
  if (panel.activeSelf()) {
    // Still open from the step before, perhaps already shrinking away: keep it.
    if (manager->menuOpenedByTutorial) {
      scene().tweens().CancelAll(panel);
      panel.transform().SetLocalScale(glm::vec3(1.f));
    }
    return;
  }
  scene().tweens().CancelAll(panel);
  panel.transform().SetLocalScale(glm::vec3(0.f));
  panel.SetActive(true);
  scene().tweens().Scale(panel, glm::vec3(1.f), kMenuPopSeconds).SetEase(engine::EaseType::OutBack);
  // The flag lives on the manager, so it outlasts this step and the next one can tell that the
  // panel was opened here.
  manager->menuOpenedByTutorial = true;
}

// Shrinks the panel away as the upgrade station does; the purchase that ended the step is still
// animating its button, so the panel stays active until the shrink ends.
void TutorialBuyWagon::CloseMenu() {
  UpgradeMenu* menu = manager ? manager->upgradeMenu : nullptr;
  // A panel without the tutorial's mark is left to whoever opened it.
  if (!menu || !menu->panel || !manager->menuOpenedByTutorial) return;
  engine::GameObject* panel = menu->panel;
  // The callback captures the panel and the manager instead of this, because it runs after
  // CompleteForEvent may have deactivated the step. The flag stays set until then, which lets
  // OpenMenu recognise a panel that is still shrinking.
  TutorialManager* owner = manager;
  scene().tweens().CancelAll(*panel);
  scene().tweens().Scale(*panel, glm::vec3(0.f), kMenuCloseSeconds).SetEase(engine::EaseType::InBack).SetOnComplete([panel, owner] {
    panel->SetActive(false);
    owner->menuOpenedByTutorial = false;
  });
}

void TutorialBuyWagon::PlaceArm() {
  MenuBuyButton* b = button();
  auto* rect = b ? b->gameObject().GetComponent<engine::RectTransform>() : nullptr;
  if (!_arm || !rect || !rect->laidOut()) return;
  _arm->PlaceAt(TapPoint(*_arm, *b, glm::vec2(_offset)));
}

// The offset counts y upward and the window downward, so y is negated: center (300, 900) with
// offset (10, -20) gives (310, 920). Each laid-out price panel then may lift the point further,
// starting from where the previous one left it.
glm::vec2 TutorialBuyWagon::TapPoint(const TutorialArm& arm, const MenuBuyButton& button, glm::vec2 offset) {
  const auto* rect = button.gameObject().GetComponent<engine::RectTransform>();
  if (!rect) return {};
  glm::vec2 point = rect->rect().center() + glm::vec2(offset.x, -offset.y);
  for (const PricePanel* price : button.pricePanels())
    if (const auto* priceRect = price ? price->gameObject().GetComponent<engine::RectTransform>() : nullptr;
        priceRect && priceRect->laidOut())
      point = arm.PointClearOf(point, priceRect->rect());
  return point;
}

// The count is stored even when the change does not end the step, so the next event is compared
// with the latest value. Leave must precede Complete: run afterwards, it could undo a menu
// restriction or train hold set by a following step.
void TutorialBuyWagon::CompleteForEvent(int count) {
  const bool done = IsStepChange(count);
  _lastCount = count;
  if (!done) return;
  Leave();
  Complete();
  gameObject().SetActive(false);
}

// Undoes what ExecuteStart and Refresh set up. The purchase handle is released on the button at
// _buttonIndex, so that index must not change between start and leave.
void TutorialBuyWagon::Leave() {
  if (Train* player = manager ? manager->player : nullptr) {
    player->wagonsCountChange.Unsubscribe(_wagonsCount);
    player->canAccelerate = true;
  }
  UpgradeMenu* menu = manager ? manager->upgradeMenu : nullptr;
  if (menu && _buttonIndex >= 0 && _buttonIndex < static_cast<int>(menu->_buyButtons.size()))
    if (MenuBuyButton* own = menu->_buyButtons[static_cast<std::size_t>(_buttonIndex)]) own->OnActionStart.Unsubscribe(_purchase);
  if (_arm) _arm->ChangeState(false);
  if (_earnArm) _earnArm->ChangeState(false);
  if (menu) menu->SetInteractable();
  CloseMenu();
}

}  // namespace game
