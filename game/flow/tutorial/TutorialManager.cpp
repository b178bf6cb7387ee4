/*
 * Moves through the panels by index: loading the save shows the first panel, a routine runs the
 * current one every frame, and an action's onComplete event raises the index. One subscription
 * handle serves all steps, so the old step must be unsubscribed before the next one is subscribed.
 * Running past the last panel sets the completed flag and deactivates the object.
 */
#include "game/flow/tutorial/TutorialManager.h"

#include "game/flow/tutorial/TutorialAction.h"
#include "game/flow/tutorial/TutorialPanel.h"
#include "game/persistence/GameData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace game {

void TutorialManager::LoadData(GameData& data) {
  _isCompleted = data.isTutorialCompleted;
  Init();
}

// Completion is for good: a record that already says so keeps saying so.
void TutorialManager::SaveData(GameData& data) { data.isTutorialCompleted = data.isTutorialCompleted || _isCompleted; }

TutorialPanel* TutorialManager::currentPanel() const {
  if (_currentPanelIndex < 0 || _currentPanelIndex >= static_cast<std::int32_t>(_panels.size())) return nullptr;
  return _panels[static_cast<std::size_t>(_currentPanelIndex)];
}

void TutorialManager::Init() {
  if (!gameObject().activeInHierarchy()) return;
  // A second load in the same scene (none happens in play) must not start the steps over twice.
  if (_currentPanelIndex >= 0) return;
  // Panels are set up even when the record says completed; the index then stays at -1 and
  // currentPanel() gives null.
  Initialize();
  if (_isCompleted) return;
  _currentPanelIndex += 1;
  ChangePanel();
  _updater = StartRoutine(Updater());
}

void TutorialManager::Initialize() {
  for (TutorialPanel* panel : _panels)
    if (panel) panel->Init(this);
}

engine::Routine TutorialManager::Updater() {
  for (;;) {
    // The panel is looked up anew each frame, so a step change needs no restart of this routine.
    if (TutorialPanel* panel = currentPanel()) panel->Execute();
    auto frame = engine::NextFrame{};
    co_await frame;
  }
}

void TutorialManager::ChangeState() {
  _currentPanelIndex += 1;
  ChangePanel();
}

// Expects the index already raised. With five panels, index 0 has no predecessor to hide, 1 to 4
// swap panels, and 5 ends the tutorial; an empty list ends it at index 0.
void TutorialManager::ChangePanel() {
  const auto count = static_cast<std::int32_t>(_panels.size());
  if (_currentPanelIndex < count) {
    if (_currentPanelIndex > 0) {
      TutorialPanel* previous = _panels[static_cast<std::size_t>(_currentPanelIndex - 1)];
      if (previous && previous->action) previous->action->onComplete.Unsubscribe(_stepCompleted);
      if (previous) previous->Hide();
    }
    TutorialPanel* panel = _panels[static_cast<std::size_t>(_currentPanelIndex)];
    if (!panel) return;
    // Subscribed before ExecuteStart, so a step that completes during its own start is still
    // heard.
    if (panel->action) _stepCompleted = panel->action->onComplete.Subscribe([this] { ChangeState(); });
    engine::Log::Infof("tutorial: step {} of {}", _currentPanelIndex + 1, count);
    panel->Show();
    panel->ExecuteStart();
    return;
  }
  Disable();
}

void TutorialManager::Disable() {
  if (!_panels.empty()) {
    TutorialPanel* last = _panels.back();
    if (last && last->action) last->action->onComplete.Unsubscribe(_stepCompleted);
    if (last) last->Hide();
  }
  _isCompleted = true;
  engine::Log::Info("tutorial: completed");
  gameObject().SetActive(false);  // also ends the updater
}

}  // namespace game
