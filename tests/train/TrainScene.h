#pragma once
// A headless scene for the train's tests: the resource spawner's test field (a 40-cell grid, the
// track at extents 5, tree veins) and a train built by hand on the track's spline, with wagons that
// carry a recording tool and no models. The wagon configuration has small known tables.

#include <memory>
#include <vector>

#include "game/train/EndPoint.h"
#include "game/train/Train.h"
#include "game/train/TrainEngine.h"
#include "game/train/Wagon.h"
#include "game/train/WagonsConfig.h"
#include "game/train/Weapon.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/physics/LayerMask.h"
#include "platform/spline/Spline.h"
#include "platform/spline/SplineFollower.h"
#include "platform/spline/SplinePositioner.h"
#include "platform/spline/SplineWagon.h"
#include "resources/SpawnerScene.h"

namespace train_test {

using resources_test::kFrame;

// Remembers the ring index of every vein it is asked to strike and passes the strike on only when
// told, so the ring walk can be watched without the veins' pools.
class RecordingWeapon : public game::Weapon {
 public:
  std::vector<int> struck;
  bool passOn = false;

  void TryDamage(game::ResourceVein* vein) override {
    if (vein) struck.push_back(vein->indexInCircle);
    if (passOn) Weapon::TryDamage(vein);
  }
  void Damage(game::ResourceVein*) override {}
};

inline game::WagonsConfig TestConfig() {
  game::WagonsConfig config;
  config.maxLevel = 12;
  config.levelValues.durability.values = {10.f, 11.f, 12.9f, 14.f, 15.f, 16.f, 17.f, 18.f, 19.f, 20.f, 21.f, 22.f};
  config.levelValues.damage.values = {1.f, 2.f, 3.5f, 4.f, 5.f, 6.f, 7.f, 8.f, 9.f, 10.f, 11.f, 12.f};
  return config;
}

struct TrainScene : resources_test::SpawnerScene {
  game::WagonsConfig config = TestConfig();
  game::Train* train = nullptr;
  game::TrainEngine* engine = nullptr;
  std::vector<int> countChanges;  // wagonsCountChange values

  TrainScene() {
    engine::GameObject* root = scene.CreateObject("Train");
    root->SetActive(false);
    train = root->AddComponent<game::Train>();
    train->track = playfield.track;
    engine::GameObject* engineCar = scene.CreateObject("Engine", &root->transform());
    auto* follower = engineCar->AddComponent<engine::SplineFollower>();
    auto* leader = engineCar->AddComponent<engine::SplineWagon>();
    engine = engineCar->AddComponent<game::TrainEngine>();
    engine->follower = follower;
    engine->splineWagon = leader;
    train->engine = engine;
    engine::GameObject* hold = scene.CreateObject("Ladle", &root->transform());
    train->ladleSplineWagon = hold->AddComponent<engine::SplineWagon>();
    engine::GameObject* end = scene.CreateObject("End", &root->transform());
    train->endPoint = end->AddComponent<game::EndPoint>();
    train->endPoint->splineWagon = end->AddComponent<engine::SplineWagon>();
    train->wagonsParent = &scene.CreateObject("Wagons", &root->transform())->transform();
    train->wagonsCountChange.Subscribe([this](int count) { countChanges.push_back(count); });
    root->SetActive(true);
    follower->SetSpline(playfield.spline);
  }

  // A wagon with a recording tool at `level`, not yet in the train.
  game::Wagon* MakeWagon(int level = 1) {
    engine::GameObject* object = scene.CreateObject("Wagon");
    object->SetActive(false);
    auto* splineWagon = object->AddComponent<engine::SplineWagon>();
    auto* positioner = object->AddComponent<engine::SplinePositioner>();
    auto* weapon = object->AddComponent<RecordingWeapon>();
    engine::GameObject* visual = scene.CreateObject("Visual", &object->transform());
    engine::GameObject* tool = scene.CreateObject("Tool", &visual->transform());
    weapon->visual = &tool->transform();
    auto* wagon = object->AddComponent<game::Wagon>();
    wagon->weapon = weapon;
    wagon->splineWagon = splineWagon;
    wagon->positioner = positioner;
    wagon->_resourcesLayer = engine::kAllLayers;
    wagon->_visual = &visual->transform();
    wagon->_spawner = spawner;
    object->SetActive(true);
    wagon->SetLevel(&config, level);
    return wagon;
  }

  game::Wagon* AddWagon(int level = 1) {
    game::Wagon* wagon = MakeWagon(level);
    train->AddWagon(wagon);
    return wagon;
  }

  static RecordingWeapon& Tool(game::Wagon& wagon) { return *static_cast<RecordingWeapon*>(wagon.weapon); }

  void Hold(bool held) { scene.input().SetPointer(held); }
};

}  // namespace train_test
