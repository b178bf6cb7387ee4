#include "game/menu/UpgradeMenu.h"

#include <algorithm>

#include <fmt/format.h>

#include "game/menu/MenuBuyButton.h"
#include "game/persistence/GameData.h"
#include "game/services/AnalyticsEvents.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/services/IAnalytics.h"

namespace game {

void UpgradeMenu::Awake() {
  if (static_cast<int>(_buyButtons.size()) != kButtonCount)
    engine::Log::Error(fmt::format("upgrade menu: has {} buttons; it needs exactly {}", _buyButtons.size(), kButtonCount));
  SetUpButtons();
}

void UpgradeMenu::SetUpButtons() {
  for (std::size_t i = 0; i < _buyButtons.size(); ++i) {
    MenuBuyButton* button = _buyButtons[i];
    if (!button) {
      _actions.emplace_back();  // keeps each subscription at its button's index
      continue;
    }
    button->SetTrain(_train);
    button->index = static_cast<std::int32_t>(i);
    _actions.push_back(button->OnActionStart.Subscribe([this](int index) { SendEventOfButtonAction(index); }));
  }
}

void UpgradeMenu::Start() {
  // The panel may be closed when the scene starts; its buttons then set themselves up here, so
  // their price panels exist before the save's levels arrive.
  for (MenuBuyButton* button : _buyButtons)
    if (button) button->Initialize();
}

void UpgradeMenu::OnDestroy() {
  for (std::size_t i = 0; i < _buyButtons.size() && i < _actions.size(); ++i)
    if (_buyButtons[i] && scene().Find(_buyButtons[i]->gameObject().id()))
      _buyButtons[i]->OnActionStart.Unsubscribe(_actions[i]);
}

void UpgradeMenu::SendEventOfButtonAction(int index) {
  // AnalyticsEvents writes "Send event : <payload>" to the log beside the report and flushes.
  AnalyticsEvents::Upgrade(scene().Get<engine::IAnalytics>(), index);
}

void UpgradeMenu::SetInteractable() {
  for (MenuBuyButton* button : _buyButtons)
    if (button) button->SetButtonInteractable(true);
}

void UpgradeMenu::SetInteractableOnly(int index) {
  for (std::size_t i = 0; i < _buyButtons.size(); ++i)
    if (_buyButtons[i]) _buyButtons[i]->SetButtonInteractable(static_cast<int>(i) == index);
}

void UpgradeMenu::LoadData(GameData& data) {
  const std::size_t count = std::min(_buyButtons.size(), data.upgradesLevels.size());
  for (std::size_t i = 0; i < count; ++i)
    if (_buyButtons[i]) _buyButtons[i]->SetLevel(data.upgradesLevels[i]);
}

void UpgradeMenu::SaveData(GameData& data) {
  std::vector<std::int32_t> levels(kButtonCount, 1);
  for (std::size_t i = 0; i < _buyButtons.size() && i < levels.size(); ++i)
    if (_buyButtons[i]) levels[i] = _buyButtons[i]->CurrentLevel();
  data.upgradesLevels = std::move(levels);
}

}  // namespace game
