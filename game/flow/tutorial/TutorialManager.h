#pragma once
// Leads a first-time player through the game's loop: it shows the tutorial panels one after
// another, runs the current panel's step every frame and moves on when the step completes. After
// the last step it switches itself off for good; the completion flag goes into the save record
// (`isTutorialCompleted`), which a fresh level keeps, so the tutorial runs on the first level only.

#include <cstdint>
#include <vector>

#include "game/common/IDataPersistence.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"

namespace game {

class TrackBuilding;
class Train;
class TutorialPanel;
class UpgradeMenu;

class TutorialManager : public engine::Component, public IDataPersistence {
 public:
  Train* player = nullptr;
  TrackBuilding* sellingStation = nullptr;  // where the selling step points and waits
  UpgradeMenu* upgradeMenu = nullptr;       // restricted to one button by the buying steps
  std::vector<TutorialPanel*> _panels;      // in step order
  // The buying steps opened the menu's panel where the train stopped (and so close it again).
  bool menuOpenedByTutorial = false;

  // Takes the flag from the record and begins the tutorial unless it is completed.
  void LoadData(GameData& data) override;
  void SaveData(GameData& data) override;

  bool isCompleted() const { return _isCompleted; }
  std::int32_t currentPanelIndex() const { return _currentPanelIndex; }
  // The panel being shown, or null before the first and after the last.
  TutorialPanel* currentPanel() const;

 private:
  void Init();
  void Initialize();          // every panel takes its canvas group and hands itself to its action
  engine::Routine Updater();  // the current step's Execute, once per frame
  void ChangeState();         // the current step completed
  void ChangePanel();
  void Disable();             // after the last step: switched off for good

  bool _isCompleted = false;
  std::int32_t _currentPanelIndex = -1;  // -1: no panel yet
  engine::Subscription _stepCompleted;
  engine::RoutineHandle _updater;
};

}  // namespace game
