/*
 * Fills the win panel with the results of the level and animates it in. Enable copies the time,
 * parts and coins out of the stats once, and FillTexts adds the level number; ShowTexts then
 * builds every string from those stored values. A language change can therefore rerun ShowTexts
 * alone, without reading the stats again.
 */
#include "game/flow/WinPanel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "game/common/NumberFormat.h"
#include "game/common/Strings.h"
#include "game/flow/LevelStats.h"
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

// Has to run before the level number is raised for the next level: a stored Level of 4 shows as
// level 5, with 6 as the next. Without a manager the texts stay as they were.
void WinPanel::FillTexts() {
  const DataPersistenceManager* manager = DataPersistenceManager::instance;
  if (!manager) return;
  // Players count levels from 1; the analytics' level number counts from 0.
  _shownLevel = manager->Level + 1;
  ShowTexts();
}

void WinPanel::ShowTexts() {
  if (_shownLevel < 0) return;  // not filled yet
  if (_levelText) _levelText->text = Strings::Format("flow.winLevel", {std::to_string(_shownLevel)});
  if (_nameText) _nameText->text = _levelName.empty() ? std::string() : Strings::Text(_levelName);
  // Negative times count as zero and fractions are dropped: 125.9 becomes 125, shown as 2 minutes
  // and "05" seconds.
  const auto seconds = static_cast<long long>(std::floor(std::max(_time, 0.0)));
  if (_timeText) _timeText->text = Strings::Format(
      "levels.winTime", {Strings::Format("levels.clock", {std::to_string(seconds / 60), fmt::format("{:02}", seconds % 60)})});
  if (_partsText) _partsText->text = Strings::Format("levels.winParts", {NumberFormat::Counter(static_cast<float>(_parts))});
  if (_rewardText) _rewardText->text = Strings::Format("levels.winCoins", {NumberFormat::Counter(static_cast<float>(_coins))});
  if (_nextText)
    _nextText->text = Strings::Format("levels.winNext", {std::to_string(_shownLevel + 1),
                                                        _nextName.empty() ? std::string() : Strings::Text(_nextName)});
}

void WinPanel::Enable() {
  SubscribeOnButtonClick([this] { DisableOnFirstClick(); });
  if (_stats) {
    _stats->Stop();
    _time = _stats->playTime();
    _parts = _stats->PartsMined();
    _coins = _stats->coinsEarned();
  }
  FillTexts();
  // Made transparent before the object is activated, so the card cannot appear at full strength
  // before the fade begins.
  if (_canvasGroup) _canvasGroup->alpha = 0.f;
  gameObject().SetActive(true);
  engine::TweenManager& tweens = scene().tweens();
  // With the default 0.6 the card fades in over 0.4 s, while the button starts at 0.2 s and
  // reaches full size at 0.8 s. _enableDuration has to stay above kButtonDelay for the fade to
  // have any length.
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
