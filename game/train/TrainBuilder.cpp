/*
 * Puts together the train and single wagons out of scene objects, components and settings. Build
 * makes the engine, hold, end marker and an empty parent for wagons, and wires them into a Train;
 * MakeWagon makes one wagon that belongs to no train until it is passed to Train::AddWagon. Both
 * keep their object inactive while they fill in its fields and activate it at the end. The cars
 * get their spline wagons here, but are bound to the engine's only by Train::Start or a wagon's
 * SetTrain.
 */
#include "game/train/TrainBuilder.h"

#include <memory>

#include "game/collection/ResourceCollectable.h"
#include "game/playfield/TeckTrack.h"
#include "game/resources/ResourceVein.h"
#include "game/train/EndPoint.h"
#include "game/train/Train.h"
#include "game/train/TrainEngine.h"
#include "game/train/TrainModels.h"
#include "game/train/TrainSettings.h"
#include "game/train/Wagon.h"
#include "game/train/WagonShake.h"
#include "game/train/WagonsConfig.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/WorldText.h"
#include "platform/spline/Spline.h"
#include "platform/spline/SplineFollower.h"
#include "platform/spline/SplinePositioner.h"
#include "platform/spline/SplineWagon.h"

namespace game {

namespace {

constexpr float kCarBump = 0.03f;        // the cars' models rise this much at the top of a sway
constexpr float kCollectHeight = 0.3f;   // the pick-up box's centre, about where parts lie on the road
constexpr float kLabelSize = 0.45f;      // world height of the level label

// A car's model, built by `model` in full and low detail, under its own child, so the shaker sways
// it without moving the car off the spline.
engine::Transform* AddModel(engine::Scene& scene, engine::GameObject& car, engine::Mesh (*model)(TrainModels::Detail)) {
  // Static, so the cars built here share one material; a change to it would show on all of them.
  static const std::shared_ptr<engine::Material> material = std::make_shared<engine::Material>("lit");
  engine::GameObject* visual = scene.CreateObject("Visual", &car.transform());
  auto* renderer =
      visual->AddComponent<engine::MeshRenderer>(std::make_shared<engine::Mesh>(model(TrainModels::Detail::Full)), material);
  renderer->AddLowDetail(std::make_shared<engine::Mesh>(model(TrainModels::Detail::Low)), TrainModels::kLowDetailBelowPixels);
  return &visual->transform();
}

// The shaker sits on the car but moves only the child model, between local heights 0 and kCarBump,
// so the car's own position stays with the spline.
WagonShake* AddShaker(engine::GameObject& car, engine::Transform* visual) {
  auto* shake = car.AddComponent<WagonShake>();
  shake->_visual = visual;
  shake->_startYPos = 0.f;
  shake->_maxYPos = kCarBump;
  return shake;
}

}  // namespace

// Returns an active train with no wagons. Its inventory and ladle are left null, and until a ladle
// is set the train treats its hold as never full.
Train* TrainBuilder::Build(engine::Scene& scene, TeckTrack& track, const TrainSettings& settings) {
  engine::GameObject* root = scene.CreateObject("Train");
  root->SetActive(false);  // every component wakes with the train complete
  auto* train = root->AddComponent<Train>();
  train->track = &track;
  train->maxSpeed = settings.maxSpeed;
  train->minSpeed = settings.minSpeed;
  train->accelerationSpeed = settings.accelerationSpeed;
  train->breakSpeed = settings.breakSpeed;
  train->wagonsShakerSpeed = settings.wagonsShakerSpeed;
  train->maxSpeedPercentToInteract = settings.maxSpeedPercentToInteract;
  train->carSpacing = settings.carSpacing;
  train->maxWagons = settings.maxWagons;
  train->collectSize = settings.collectSize;
  train->collectMask = engine::LayerMask(ResourceCollectable::kLayer);

  engine::GameObject* engineCar = scene.CreateObject("Engine", &root->transform());
  auto* follower = engineCar->AddComponent<engine::SplineFollower>();
  // The leader of the line: Train::Start binds the hold and the end marker to it, and AddWagon
  // passes it to each new wagon.
  auto* leader = engineCar->AddComponent<engine::SplineWagon>();
  auto* trainEngine = engineCar->AddComponent<TrainEngine>();
  trainEngine->follower = follower;
  trainEngine->splineWagon = leader;
  trainEngine->size = settings.engineSize;
  trainEngine->shaker = AddShaker(*engineCar, AddModel(scene, *engineCar, &TrainModels::Engine));
  train->engine = trainEngine;

  // As a child of the engine car, the pick-up box travels and turns with it, and collectAhead
  // moves it along the car's own z axis.
  engine::GameObject* collect = scene.CreateObject("Collect Point", &engineCar->transform());
  collect->transform().SetLocalPosition({0.f, kCollectHeight, settings.collectAhead});
  train->collectPoint = &collect->transform();

  engine::GameObject* hold = scene.CreateObject("Ladle", &root->transform());
  train->ladleSplineWagon = hold->AddComponent<engine::SplineWagon>();
  train->ladleShaker = AddShaker(*hold, AddModel(scene, *hold, &TrainModels::HoldCar));
  train->ladleWagonSize = settings.ladleSize;
  // Parts fly to the hold car's transform, which moves with the train, so the target is not a
  // fixed point.
  train->collectPointTarget = &hold->transform();

  engine::GameObject* end = scene.CreateObject("End Point", &root->transform());
  auto* endPoint = end->AddComponent<EndPoint>();
  endPoint->splineWagon = end->AddComponent<engine::SplineWagon>();
  endPoint->shaker = AddShaker(*end, AddModel(scene, *end, &TrainModels::EndMarker));
  train->endPoint = endPoint;

  engine::GameObject* wagons = scene.CreateObject("Wagons", &root->transform());
  // This parent stays empty here; AddWagon moves wagons under it. Train::wagons, not the order of
  // the children, decides their place in the line.
  train->wagonsParent = &wagons->transform();

  root->SetActive(true);
  // The follower gets its spline only after the train is active. Until this line the engine has no
  // track to move along.
  follower->SetSpline(track.spline());
  return train;
}

// The position is only where the wagon first stands: AddWagon moves it above the end marker, and
// the train then sets its place by offset. The returned wagon is already active.
Wagon* TrainBuilder::MakeWagon(engine::Scene& scene, glm::vec3 position, WagonModels::Tool tool,
                               const TrainSettings& settings, const WagonsConfig& config) {
  engine::GameObject* object = scene.CreateObject("Wagon");
  object->SetActive(false);  // the wagon wakes with its tool and looks in place
  object->transform().SetPosition(position);
  auto* splineWagon = object->AddComponent<engine::SplineWagon>();
  auto* positioner = object->AddComponent<engine::SplinePositioner>();
  // Builds the tool and visuals before the Wagon component exists; the pointers in looks are
  // handed to it below.
  const WagonModels::Looks looks = WagonModels::Build(*object, tool, config);

  engine::GameObject* label = scene.CreateObject("Level", &object->transform());
  label->transform().SetLocalPosition({0.f, kLevelTextHeight, 0.f});
  auto* text = label->AddComponent<engine::WorldText>("1", kLabelSize);
  // Without the depth test the label stays readable when a model stands in front of it.
  text->depthTest = false;

  auto* wagon = object->AddComponent<Wagon>();
  wagon->weapon = looks.weapon;
  wagon->splineWagon = splineWagon;
  wagon->positioner = positioner;
  // Limits the wagon's search to the layer of the veins, so it does not have to sort out other
  // colliders.
  wagon->_resourcesLayer = engine::LayerMask(ResourceVein::kLayer);
  // The length this wagon takes up in the line: with a size of 2 and a spacing of 0.5, the next
  // car sits 2.5 further back.
  wagon->size = settings.wagonSize;
  wagon->_visual = looks.visual;
  wagon->_wagonVisual = looks.wagonVisual;
  wagon->_shake = looks.shake;
  wagon->_lvlText = text;
  object->SetActive(true);
  return wagon;
}

}  // namespace game
