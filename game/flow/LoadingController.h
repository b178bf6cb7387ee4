#pragma once
// The level's end, from the cleared field to the next level: when the spawner reports that every
// vein is gone it saves and marks the record for a fresh level, runs the collection countdown,
// then stops the train's driving and shows the win panel; the panel's continue button fades the
// screen out, reports `level_finish`, raises the level number, saves and reloads the scene. The I
// key starts the countdown at once (a desktop aid for trying the level's end).

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/ObjectId.h"
#include "platform/core/Routine.h"

namespace game {

class FadingPanel;
class GoldenRush;
class ResourcesSpawner;
class Train;
class WinPanel;

class LoadingController : public engine::Component {
 public:
  static constexpr const char* kTestKey = "i";  // starts the level's end without clearing the field
  static constexpr int kGameScene = 0;          // the build index of the game scene

  // ---- Settings ----------------------------------------------------------------------------------
  Train* _train = nullptr;
  ResourcesSpawner* _resources = nullptr;
  WinPanel* _winPanel = nullptr;
  float timeToCollect = 40.f;
  GoldenRush* _timeLeftText = nullptr;
  FadingPanel* _panel = nullptr;

  // ---- State -------------------------------------------------------------------------------------
  float timePassed() const { return _timePassed; }
  bool countdownStarted() const { return _countdownStarted; }

  // The field is cleared (or I was pressed): save with the restart mark, show the countdown.
  void StartCountDown();
  // The continue button: fade out, then LoadNextLevel.
  void LoadNewLevel();
  void SendEventOfLevelFinish();

 protected:
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Routine CountDownForEnd();
  engine::Routine LoadNewLevelWithDelay(float delay);
  void LoadNextLevel();

  float _timePassed = 0.f;
  bool _subscribed = false;
  bool _countdownStarted = false;
  bool _leaving = false;
  engine::Subscription _cleared;
  engine::ObjectId _resourcesId{};  // to tell whether the spawner still exists when this goes
};

}  // namespace game
