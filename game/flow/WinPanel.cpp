#include "game/flow/WinPanel.h"

#include <string>

#include "game/common/NumberFormat.h"
#include "game/common/Strings.h"
#include "game/flow/PanelConfetti.h"
#include "game/persistence/DataPersistenceManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace game {

void WinPanel::SubscribeOnButtonClick(std::function<void()> call) {
  if (_continueButton) _continueButton->onClick.Subscribe(std::move(call));
}

void WinPanel::DisableOnFirstClick() {
  if (_continueButton) _continueButton->interactable = false;
}

void WinPanel::FillTexts() {
  const DataPersistenceManager* manager = DataPersistenceManager::instance;
  if (!manager) return;
  // Players count levels from 1; the analytics' level number counts from 0.
  _shownLevel = manager->Level + 1;
  if (manager->gameData) _shownMoney = manager->gameData->money;
  ShowTexts();
}

void WinPanel::ShowTexts() {
  if (_shownLevel < 0) return;  // not filled yet
  if (_levelText) _levelText->text = Strings::Format("flow.winLevel", {std::to_string(_shownLevel)});
  if (_rewardText) _rewardText->text = Strings::Format("flow.reward", {NumberFormat::Counter(_shownMoney)});
}

void WinPanel::Enable() {
  SubscribeOnButtonClick([this] { DisableOnFirstClick(); });
  FillTexts();
  if (_canvasGroup) _canvasGroup->alpha = 0.f;
  gameObject().SetActive(true);
  engine::TweenManager& tweens = scene().tweens();
  if (engine::CanvasGroup* group = _canvasGroup)
    tweens.Value(&gameObject(), 0.f, 1.f, _enableDuration - kButtonDelay, [group](float a) { group->alpha = a; })
        .SetEase(engine::EaseType::OutCubic);
  if (_continueButton) {
    engine::GameObject& button = _continueButton->gameObject();
    button.transform().SetLocalScale(glm::vec3(0.f));
    tweens.Scale(button, glm::vec3(1.f), _enableDuration).SetDelay(kButtonDelay).SetEase(engine::EaseType::OutBack);
  }
  if (_confetti) _confetti->Play();
}

}  // namespace game
