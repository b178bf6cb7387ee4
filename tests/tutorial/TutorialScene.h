#pragma once
// A headless scene for the tutorial's tests: the menu's test scene (track, train, hold, inventory,
// wagon factory, the four-button menu), a hold whose parts land, a camera looking down +Z, and a
// bare track building at stations_test's spot standing in for the selling station, with a box
// on the stations' layer carrying the engine component that a test moves into its stretch.
// Tests build either the whole tutorial (TutorialBuilder) or a manager with one step of their own.

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "game/collection/ResourceCollectable.h"
#include "game/flow/tutorial/TutorialAction.h"
#include "game/flow/tutorial/TutorialBuilder.h"
#include "game/flow/tutorial/TutorialManager.h"
#include "game/flow/tutorial/TutorialPanel.h"
#include "game/persistence/GameData.h"
#include "game/stations/TrackBuilding.h"
#include "game/train/TrainEngine.h"
#include "menu/MenuScene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "support/ShippedStrings.h"

namespace tutorial_test {

constexpr glm::vec3 kStationAt{0.f, 0.f, 100.f};  // far from the track and its veins, in front of the camera

struct TutorialScene : menu_test::MenuScene {
  engine::GameObject* standIn = nullptr;  // carries TrainEngine and a box on the stations' layer
  game::TrackBuilding* station = nullptr;
  engine::Camera* camera = nullptr;
  game::TutorialManager* manager = nullptr;
  int completions = 0;  // onComplete raises of the step made by Single

  TutorialScene() {
    ladle->_resourcesParent = &scene.CreateObject("Hold Parts", &ladle->transform())->transform();
    camera = scene.CreateObject("Camera")->AddComponent<engine::Camera>();

    engine::GameObject* building = scene.CreateObject("Selling Station");
    building->SetActive(false);
    building->transform().SetPosition(kStationAt);
    station = building->AddComponent<game::TrackBuilding>();
    station->delayToInteract = 0.5f;  // the tutorial's own watcher does not wait for it
    station->train = train;
    building->SetActive(true);

    standIn = scene.CreateObject("Stand-in Engine");
    standIn->AddComponent<game::TrainEngine>();
    standIn->AddComponent<engine::BoxCollider>(glm::vec3(1.f), glm::vec3(0.f), game::TrackBuilding::kTrainLayer);
    Leave();
    Frame();
  }

  void Enter() { standIn->transform().SetPosition(kStationAt); }
  void Leave() { standIn->transform().SetPosition(kStationAt + glm::vec3(0.f, 0.f, 50.f)); }

  // The whole tutorial, as the game scene builds it.
  game::TutorialParts Build(const game::TutorialSettings& settings = {}) {
    test_support::UseShippedStrings();
    game::TutorialBuilder::Context context{train, station, &menu()};
    game::TutorialParts parts =
        game::TutorialBuilder::Build(scene, settings, context);
    manager = parts.manager;
    return parts;
  }

  // A manager whose only panel holds one step of type T, for that step's tests.
  template <class T>
  T* Single() {
    manager = scene.CreateObject("TutorialManager")->AddComponent<game::TutorialManager>();
    manager->player = train;
    manager->sellingStation = station;
    manager->upgradeMenu = &menu();
    engine::GameObject* panelObject = scene.CreateObject("Panel");
    panelObject->AddComponent<engine::CanvasGroup>()->alpha = 0.f;
    auto* panel = panelObject->AddComponent<game::TutorialPanel>();
    T* step = scene.CreateObject("Step", &panelObject->transform())->template AddComponent<T>();
    step->onComplete.Subscribe([this] { ++completions; });
    panel->action = step;
    panelObject->SetActive(false);
    manager->_panels.push_back(panel);
    return step;
  }

  // Hands the manager a record, as the persistence manager does at the start of a scene.
  void Load(bool tutorialCompleted = false) {
    game::GameData data;
    data.isTutorialCompleted = tutorialCompleted;
    manager->LoadData(data);
  }
  bool Saved() {
    game::GameData data;
    manager->SaveData(data);
    return data.isTutorialCompleted;
  }

  // Puts `count` parts into the hold and lets them land.
  void Collect(int count) {
    for (int i = 0; i < count; ++i) {
      game::ResourceCollectable* part = scene.CreateObject("Part")->AddComponent<game::ResourceCollectable>();
      part->SetType(game::ResourceType::Wood, 0, 1.f);
      ladle->TakeResource(part);
    }
    Frames(30);
  }

  // Holds (or releases) the screen for `seconds` of frames.
  void HoldFor(float seconds, bool held = true) {
    Hold(held);
    Frames(static_cast<int>(seconds * 60.f + 0.5f));
    Hold(false);
  }

  std::vector<bool> ButtonsReact() {
    std::vector<bool> react;
    for (int i = 0; i < game::UpgradeMenu::kButtonCount; ++i) react.push_back(button(i).button->interactable);
    return react;
  }
};

}  // namespace tutorial_test
