#include "game/flow/LoadingController.h"

#include <algorithm>

#include <fmt/format.h>

#include "game/flow/FadingPanel.h"
#include "game/flow/GoldenRush.h"
#include "game/flow/WinPanel.h"
#include "game/persistence/DataPersistenceManager.h"
#include "game/resources/ResourcesSpawner.h"
#include "game/services/AnalyticsEvents.h"
#include "game/train/Train.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/services/IAnalytics.h"
#include "platform/ui/Text.h"

namespace game {

void LoadingController::OnEnable() {
  if (_subscribed) return;  // once, when first enabled
  _subscribed = true;
  if (_resources) {
    _resourcesId = _resources->gameObject().id();
    _cleared = _resources->OnAllResourcesDestroyed.Subscribe([this] { StartCountDown(); });
  }
  if (_winPanel) _winPanel->SubscribeOnButtonClick([this] { LoadNewLevel(); });
}

void LoadingController::OnDestroy() {
  if (!_cleared) return;
  if (engine::GameObject* spawner = scene().Find(_resourcesId))
    if (auto* resources = spawner->GetComponent<ResourcesSpawner>()) resources->OnAllResourcesDestroyed.Unsubscribe(_cleared);
}

void LoadingController::Update() {
  if (!scene().input().KeyDown(kTestKey)) return;
  // Before `level_start` there is no record to mark for a fresh level: the next scene would go on
  // with this one. The field cannot be cleared that early either.
  const DataPersistenceManager* manager = DataPersistenceManager::instance;
  if (manager && !manager->levelStarted()) return;
  StartCountDown();
}

void LoadingController::StartCountDown() {
  // The field is cleared once a level, but the I key can come before, after or twice: the level
  // ends once.
  if (_countdownStarted) return;
  _countdownStarted = true;
  engine::Log::Info("level end: the field is cleared; collecting");
  if (DataPersistenceManager* manager = DataPersistenceManager::instance) manager->SetLevelLoad();
  if (_timeLeftText) {
    _timeLeftText->gameObject().SetActive(true);
    _timeLeftText->Appear();
  }
  StartRoutine(CountDownForEnd());
}

engine::Routine LoadingController::CountDownForEnd() {
  while (_timePassed < timeToCollect) {
    _timePassed += scene().time().deltaTime();
    // Whole seconds, nearest; never "-0" on the last step.
    const float left = std::max(0.f, timeToCollect - _timePassed);
    if (_timeLeftText && _timeLeftText->textField) _timeLeftText->textField->text = fmt::format("{:.0f}", left);
    auto frame = engine::NextFrame{};
    co_await frame;
  }
  if (_train) _train->canAccelerate = false;  // from now on the train brakes as if released
  if (_timeLeftText) _timeLeftText->gameObject().SetActive(false);
  engine::Log::Info("level end: the level is won");
  if (_winPanel) _winPanel->Enable();
}

void LoadingController::LoadNewLevel() {
  if (_leaving) return;  // the button turns itself off; a call from code goes once too
  _leaving = true;
  StartRoutine(LoadNewLevelWithDelay(_panel ? _panel->fadeDuration : 0.f));
}

engine::Routine LoadingController::LoadNewLevelWithDelay(float delay) {
  if (_panel) _panel->FadeOut();
  auto faded = engine::WaitSeconds{delay};
  co_await faded;
  LoadNextLevel();
}

void LoadingController::SendEventOfLevelFinish() {
  const DataPersistenceManager* manager = DataPersistenceManager::instance;
  AnalyticsEvents::LevelFinish(scene().Get<engine::IAnalytics>(), manager ? manager->Level : 0);
}

void LoadingController::LoadNextLevel() {
  SendEventOfLevelFinish();
  if (DataPersistenceManager* manager = DataPersistenceManager::instance) {
    manager->RaiseLevel();
    manager->SaveGame();  // the record carries the restart mark; "LevelSave" the new number
    engine::Log::Info(fmt::format("level end: loading level {}", manager->Level));
  }
  scene().LoadScene(kGameScene);
}

}  // namespace game
