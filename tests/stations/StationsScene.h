#pragma once
// Headless scenes for the stations' tests: the train's test scene (a track at extents 5 and a
// train built by hand) with a stand-in engine of its own far from the track, a box on the
// stations' layer carrying the engine component that a test moves into and out of a building's
// watched stretch, and a building there facing +Z. The real train answers the speed test and
// carries an empty inventory.

#include <vector>

#include "game/collection/Inventory.h"
#include "game/stations/TrackBuilding.h"
#include "game/train/TrainEngine.h"
#include "platform/physics/BoxCollider.h"
#include "train/TrainScene.h"

namespace stations_test {

using train_test::kFrame;

constexpr glm::vec3 kBuildingAt{0.f, 0.f, 100.f};  // far from the track and its veins

// Counts its notifications.
template <class Base = game::TrackBuilding>
class Recording : public Base {
 public:
  int enters = 0, exits = 0;

 protected:
  void OnTrainEnter() override {
    ++enters;
    Base::OnTrainEnter();
  }
  void OnTrainExit() override {
    ++exits;
    Base::OnTrainExit();
  }
};

struct StationsScene : train_test::TrainScene {
  engine::GameObject* standIn = nullptr;  // carries TrainEngine and a box on the stations' layer
  game::Inventory* inventory = nullptr;    // the train's, empty

  StationsScene() {
    inventory = scene.CreateObject("Inventory")->AddComponent<game::Inventory>();
    train->inventory = inventory;
    standIn = scene.CreateObject("Stand-in Engine");
    standIn->AddComponent<game::TrainEngine>();
    standIn->AddComponent<engine::BoxCollider>(glm::vec3(1.f), glm::vec3(0.f), game::TrackBuilding::kTrainLayer);
    Away(*standIn);
  }

  // A building of type T at kBuildingAt facing +Z, watching 5 units, with `delay`; started.
  template <class T>
  T* Building(float delay) {
    engine::GameObject* object = scene.CreateObject("Building");
    object->SetActive(false);
    object->transform().SetPosition(kBuildingAt);
    T* building = object->template AddComponent<T>();
    building->delayToInteract = delay;
    building->train = train;
    object->SetActive(true);
    Frame();  // Start
    return building;
  }

  // An object on the stations' layer without the engine component.
  engine::GameObject* Obstacle() {
    engine::GameObject* object = scene.CreateObject("Obstacle");
    object->AddComponent<engine::BoxCollider>(glm::vec3(1.f), glm::vec3(0.f), game::TrackBuilding::kTrainLayer);
    Away(*object);
    return object;
  }

  // `along` world units ahead of the building's centre along its forward axis.
  static void Place(engine::GameObject& object, float along) {
    object.transform().SetPosition(kBuildingAt + glm::vec3(0.f, 0.f, along));
  }
  static void Away(engine::GameObject& object) { Place(object, 50.f); }

  // Drives the real train up to its top speed, which is too fast to be served.
  void Speed() {
    Hold(true);
    Frames(6);
    Hold(false);
  }
};

}  // namespace stations_test
