#include "game/flow/tutorial/TutorialBuyWagon.h"

#include <glm/vec2.hpp>

#include "game/flow/tutorial/TutorialArm.h"
#include "game/flow/tutorial/TutorialManager.h"
#include "game/menu/MenuBuyButton.h"
#include "game/menu/UpgradeMenu.h"
#include "game/train/Train.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/core/Tween.h"
#include "platform/ui/RectTransform.h"

namespace game {

namespace {
constexpr float kMenuPopSeconds = 0.25f;  // as quick as the upgrade station's own opening
}  // namespace

void TutorialBuyWagon::ExecuteStart() {
  UpgradeMenu* menu = manager ? manager->upgradeMenu : nullptr;
  Train* player = manager ? manager->player : nullptr;
  if (menu) {
    menu->SetInteractableOnly(_buttonIndex);
    if (menu->panel && !menu->panel->activeSelf()) {
      engine::GameObject& panel = *menu->panel;
      scene().tweens().CancelAll(panel);
      panel.transform().SetLocalScale(glm::vec3(0.f));
      panel.SetActive(true);
      scene().tweens().Scale(panel, glm::vec3(1.f), kMenuPopSeconds).SetEase(engine::EaseType::OutBack);
      _openedMenu = true;
    }
  }
  if (player) player->canAccelerate = false;
  PlaceArm();
  if (_arm) _arm->ChangeState(true);
  if (player && !_wagonsCount) _wagonsCount = player->wagonsCountChange.Subscribe([this](int count) { CompleteForEvent(count); });
}

void TutorialBuyWagon::Execute() {
  if (!completeState) PlaceArm();
}

void TutorialBuyWagon::PlaceArm() {
  UpgradeMenu* menu = manager ? manager->upgradeMenu : nullptr;
  if (!_arm || !menu || _buttonIndex < 0 || _buttonIndex >= static_cast<int>(menu->_buyButtons.size())) return;
  MenuBuyButton* button = menu->_buyButtons[static_cast<std::size_t>(_buttonIndex)];
  auto* rect = button ? button->gameObject().GetComponent<engine::RectTransform>() : nullptr;
  if (!rect || !rect->laidOut()) return;
  _arm->PlaceAt(rect->rect().center() + glm::vec2(_offset.x, -_offset.y));
}

void TutorialBuyWagon::CompleteForEvent(int) {
  Train* player = manager ? manager->player : nullptr;
  if (player) {
    player->wagonsCountChange.Unsubscribe(_wagonsCount);
    player->canAccelerate = true;
  }
  if (_arm) _arm->ChangeState(false);
  if (UpgradeMenu* menu = manager ? manager->upgradeMenu : nullptr) {
    menu->SetInteractable();
    if (_openedMenu && menu->panel) menu->panel->SetActive(false);
  }
  _openedMenu = false;
  Complete();
  gameObject().SetActive(false);
}

}  // namespace game
