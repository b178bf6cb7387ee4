/*
 * Builds the stations beside the track from their settings. BuildAll first registers a template
 * for what each plot delivers, then passes every listed station to Build and hands the purchase
 * stations to the object that keeps their progress. Build makes an inactive root, adds the
 * component and models for the kind, fills in the shared settings and the label, and only then
 * wakes the root and places it on the spline. The same Build serves the templates later, so a
 * delivered station is put together just like one that stands there from the start.
 */
#include "game/stations/StationBuilder.h"

#include <algorithm>
#include <memory>

#include <fmt/format.h>

#include "game/collection/Inventory.h"
#include "game/collection/Ladle.h"
#include "game/ui/ProgressBar.h"
#include "game/playfield/StationUpdater.h"
#include "game/stations/BuildingSellingStation.h"
#include "game/stations/ResourcesSellingStation.h"
#include "game/stations/StationLabel.h"
#include "game/stations/StationModels.h"
#include "game/stations/StationsProgress.h"
#include "game/stations/TrainMaxWagonsUpgradeStation.h"
#include "game/stations/TrainSpeedUpgradeStation.h"
#include "game/stations/UpgradeStation.h"
#include "game/stations/WagonsUpgrade.h"
#include "game/train/Train.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/spline/SplinePositioner.h"

namespace game {

namespace {

using Kind = StationsSettings::Kind;

constexpr glm::vec4 kBarEmpty{0.95f, 0.45f, 0.15f, 1.f};
constexpr glm::vec4 kBarFull{0.35f, 0.9f, 0.3f, 1.f};
constexpr float kBarAbove = 0.35f;  // the grow bar floats this far over the depot's canopy

// One mesh per model, shared by every station that shows it, so equal stations draw together.
std::shared_ptr<engine::Mesh> Shared(engine::Mesh (*make)()) {
  // Makes a new mesh on each call; the sharing comes from the callers, which keep the result in a
  // function-local static.
  return std::make_shared<engine::Mesh>(make());
}

// Created on first use and kept until the program ends, so the models added by AddModel all use
// one material object.
const std::shared_ptr<engine::Material>& Lit() {
  static const auto material = std::make_shared<engine::Material>("lit");
  return material;
}

const std::shared_ptr<engine::Material>& Unlit() {
  static const auto material = std::make_shared<engine::Material>("unlit");
  return material;
}

// Hangs a lit model under the parent at a local offset. It returns the renderer, through which
// callers reach the new object's transform when they want to animate it.
engine::MeshRenderer* AddModel(engine::Scene& scene, engine::Transform& parent, const char* name,
                               const std::shared_ptr<engine::Mesh>& mesh, glm::vec3 at = glm::vec3(0.f)) {
  engine::GameObject* object = scene.CreateObject(name, &parent);
  object->transform().SetLocalPosition(at);
  return object->AddComponent<engine::MeshRenderer>(mesh, Lit());
}

// The three meshes are made together on the first request. Their order in the array must follow
// the values of Sign, because the sign is cast to the index; a new sign needs its entry at the
// matching place.
const std::shared_ptr<engine::Mesh>& KioskMesh(StationModels::Sign sign) {
  static const std::shared_ptr<engine::Mesh> meshes[] = {
      std::make_shared<engine::Mesh>(StationModels::Kiosk(StationModels::Sign::Speed)),
      std::make_shared<engine::Mesh>(StationModels::Kiosk(StationModels::Sign::MaxWagons)),
      std::make_shared<engine::Mesh>(StationModels::Kiosk(StationModels::Sign::WagonsLevel))};
  return meshes[static_cast<int>(sign)];
}

// The building settings every station shares, and its train and track.
void SetUp(TrackBuilding& building, const StationsSettings& settings, const StationBuilder::Context& context) {
  building.train = context.train;
  building.track = context.track;
  building.triggerLenght = settings.triggerLenght;
  building.delayToInteract = settings.delayToInteract;
}

// Must run before the station starts, since SellingStation::SetUpCost then copies cost into the
// price still to pay.
void SetUpPurchase(SellingStation& station, const StationsSettings::Station& s, const StationBuilder::Context& context) {
  // The price function is optional; where it is set, the full price and the payment part both go
  // through it.
  station.cost = context.price ? context.price(s.cost) : s.cost;
  station.costIncreaseModifier = s.costIncreaseModifier;
  // A part is at least 1, or paying would not lower the price, and at most the whole price: for a
  // cost of 100, a part of 250 becomes 100 and a part of 0 becomes 1. The inner max keeps the
  // upper bound from falling below the lower one when the cost is zero.
  station.paymentPart = std::clamp(context.price ? context.price(s.paymentPart) : s.paymentPart, 1, std::max(1, station.cost));
  station.Type = s.type;
  station.anyResource = s.anyResource;
}

// The name, icon and hint of a station of `kind`, and the height of its pill's point over the model.
struct LabelLook {
  StationLabel::Look look;
  float height = StationModels::kLabelHeight;
};

LabelLook LookOf(Kind kind) {
  LabelLook l;
  const std::string name = StationsSettings::KindName(kind);
  // Adds the common prefix to both text keys: for Speed they become stations.speed and
  // stations.hintSpeed. The sprite name goes in without a prefix, and the kind's name closes the
  // look.
  const auto keys = [&](const char* text, const char* hint, const char* sprite) {
    l.look = {std::string("stations.") + text, std::string("stations.") + hint, sprite, name};
  };
  switch (kind) {
    // The mill and the wagon depot set a height from their own models, since the default one is
    // meant for the other buildings.
    case Kind::Selling: keys("sell", "hintSell", "coin"); l.height = StationModels::kMillHeight + 1.2f; break;
    case Kind::Upgrade: keys("upgrades", "hintUpgrades", "arrow"); break;
    case Kind::Speed: keys("speed", "hintSpeed", "speed"); break;
    case Kind::MaxWagons: keys("maxWagons", "hintMaxWagons", "plus"); break;
    case Kind::WagonsLevel: keys("wagonsLevel", "hintWagonsLevel", "merge"); break;
    case Kind::Wagon: keys("wagon", "hintWagon", "wagon"); l.height = StationModels::kCanopyTop + 1.f; break;
    case Kind::Building: keys("wagonDepot", "hintWagonDepot", "wagon"); l.height = StationModels::kLabelHeight * 0.7f; break;
  }
  return l;
}

// The pill over the building, and when its hint may show: the mill with parts in the hold, the
// workshop always, a purchase the player can pay in full, the depot with a wagon waiting.
void AddLabel(engine::Scene& scene, engine::GameObject& root, engine::Transform& visual, Kind kind,
              TrackBuilding& building, const StationBuilder::Context& context) {
  const LabelLook look = LookOf(kind);
  // The point is a child of the visual, so the label keeps its place over the model wherever the
  // root is put on the track.
  engine::GameObject* point = scene.CreateObject("Label Point", &visual);
  point->transform().SetLocalPosition({0.f, look.height, 0.f});
  const bool purchase = dynamic_cast<SellingStation*>(&building) != nullptr;
  StationLabel* label = StationLabel::Create(scene, root, point->transform(), look.look, purchase);
  label->station = &building;
  label->train = context.train;
  Train* train = context.train;
  // The type decides here, not the kind: Speed, MaxWagons, WagonsLevel and Building are all
  // SellingStations, while the mill of Kind::Selling is a ResourcesSellingStation and falls
  // through to its own test.
  if (auto* purchase = dynamic_cast<SellingStation*>(&building)) {
    label->purchase = purchase;
    // Reads the money and the price still to pay at the time of each call, so a partly paid
    // station needs only the rest. The captured pointers must stay valid for as long as the label
    // asks.
    label->canBeUsed = [train, purchase] {
      return train && train->inventory && train->inventory->money() >= static_cast<float>(purchase->costLeft());
    };
  } else if (kind == Kind::Selling) {
    label->canBeUsed = [train] { return train && train->ladle && train->ladle->HasResources(); };
  } else if (kind == Kind::Wagon) {
    // The cast is unchecked and relies on Build, which creates a WagonStation for this kind.
    auto* depot = static_cast<WagonStation*>(&building);
    label->canBeUsed = [depot] { return !depot->isEmpty(); };
  } else {
    // Of the kinds that Build knows, only the workshop gets this far.
    label->canBeUsed = [] { return true; };
  }
}

TrackBuilding* AddSelling(engine::Scene& scene, engine::GameObject& root, engine::Transform& visual,
                          const StationsSettings& settings, const StationBuilder::Context& context) {
  // Static, so a mill built later from a template shows the same two meshes as the first.
  static const auto body = Shared(&StationModels::MillBody);
  static const auto hopper = Shared(&StationModels::MillHopper);
  auto* station = root.AddComponent<ResourcesSellingStation>();
  // Body, hopper and collect point are siblings under the visual. The bounce can therefore stretch
  // the body and shake the hopper without scaling or shifting the parts in the grinder.
  station->_buildingVisual = &AddModel(scene, visual, "Body", body)->transform();
  station->_topPart = &AddModel(scene, visual, "Hopper", hopper, {0.f, StationModels::kMillHeight, 0.f})->transform();
  // The grinder's bottom layer lands on the hopper's floor: the landing slots of the first layer
  // lie half a layer's slots times the spacing below the collect point.
  const float below = station->_offset * static_cast<float>(station->LayerAmount()) * 0.5f;
  engine::GameObject* collect = scene.CreateObject("Collect Point", &visual);
  collect->transform().SetLocalPosition({0.f, StationModels::kHopperFloor + below, 0.f});
  station->_collectPoint = &collect->transform();
  station->_destroyEffectsPool = context.effects;
  // These settings replace the defaults of the station's header; the layer size, the spacing and
  // the jump strengths keep theirs.
  station->_flyTime = settings.flyTime;
  station->_collectTime = settings.collectTime;
  station->_partsPerTake = settings.partsPerTake;
  station->_destroyTime = settings.destroyTime;
  station->_destroyWait = settings.destroyWait;
  return station;
}

TrackBuilding* AddWagonStation(engine::Scene& scene, engine::GameObject& root, engine::Transform& visual,
                               const StationsSettings& settings, const StationBuilder::Context& context) {
  static const auto depot = Shared(&StationModels::Depot);
  static const auto frame = Shared(&StationModels::BarFrame);
  static const auto fill = Shared(&StationModels::BarFill);
  AddModel(scene, visual, "Depot", depot);
  auto* station = root.AddComponent<WagonStation>();
  // The spawn point lies at platform height under the visual, so it shares the sideways offset of
  // the depot model.
  engine::GameObject* spawn = scene.CreateObject("Spawn Point", &visual);
  spawn->transform().SetLocalPosition({0.f, StationModels::kPlatformTop, 0.f});
  station->spawnPoint = &spawn->transform();
  station->spawnTime = settings.spawnTime;
  station->snapTime = settings.snapTime;
  station->wagonsInfo = context.wagonsConfig;
  station->wagonTemplates = context.wagonTemplates;

  engine::GameObject* bar = scene.CreateObject("Grow Bar", &visual);
  bar->transform().SetLocalPosition({0.f, StationModels::kCanopyTop + kBarAbove, 0.f});
  bar->AddComponent<engine::MeshRenderer>(frame, Unlit(), false);
  // The fill is a child of the bar and has an object of its own, so ProgressBar can change it
  // while the frame stays as it is.
  engine::GameObject* fillObject = scene.CreateObject("Fill", &bar->transform());
  fillObject->transform().SetLocalPosition({0.f, 0.02f, 0.f});
  auto* progress = bar->AddComponent<ProgressBar>();
  progress->worldFill = &fillObject->transform();
  // Slightly shorter than the bar's full length, which leaves a margin of 0.07 in all.
  progress->worldFillLength = StationModels::kBarLength - 0.07f;
  progress->worldFillRenderer = fillObject->AddComponent<engine::MeshRenderer>(fill, Unlit(), false);
  progress->useGradient = true;
  // The colour runs from kBarEmpty at 0 to kBarFull at 1.
  progress->gradient = ColorGradient({{0.f, kBarEmpty}, {1.f, kBarFull}});
  station->progressBar = progress;
  return station;
}

}  // namespace

// Both the registration in BuildAll and the plot's SellingBuilding take the name from here, so the
// two cannot drift apart.
std::string StationBuilder::TemplateName(StationsSettings::Kind kind) {
  return fmt::format("Station {}", StationsSettings::KindName(kind));
}

std::vector<TrackBuilding*> StationBuilder::BuildAll(engine::Scene& scene, const StationsSettings& settings,
                                                     const Context& context) {
  // A pass of its own before any station is built, so the templates are already registered when a
  // plot that names one wakes.
  for (const StationsSettings::Station& station : settings.stations) {
    if (station.kind != Kind::Building) continue;
    const Kind delivered = station.delivers;
    // Settings and context are captured by value because the scene keeps this function after
    // BuildAll has returned. What the context points to, such as the train, must still be there
    // when the template is used.
    scene.RegisterTemplate(TemplateName(delivered), [settings, context, delivered](engine::Scene& s) -> engine::GameObject* {
      // Only the kind is filled in; the track fraction and the other station values stay at their
      // defaults.
      StationsSettings::Station alone;
      alone.kind = delivered;
      TrackBuilding* built = Build(s, settings, alone, context);
      return built ? &built->gameObject() : nullptr;
    });
  }
  std::vector<TrackBuilding*> built;
  // What is paid at the purchase stations is saved, one entry per station in the file's order.
  auto* progress = scene.CreateObject("Stations Progress")->AddComponent<StationsProgress>();
  for (const StationsSettings::Station& station : settings.stations) {
    TrackBuilding* b = Build(scene, settings, station, context);
    if (!b) continue;
    built.push_back(b);
    // Only purchase stations have payments to keep, so the mill, the workshop and the wagon depot
    // are passed over. The last argument marks the plots.
    if (auto* purchase = dynamic_cast<SellingStation*>(b))
      progress->Add(*purchase, StationsSettings::KindName(station.kind), station.kind == Kind::Building);
  }
  return built;
}

// Used for the listed stations and by the templates alike, so a change here reaches both. The
// station comes back awake and already on the track.
TrackBuilding* StationBuilder::Build(engine::Scene& scene, const StationsSettings& settings,
                                     const StationsSettings::Station& station, const Context& context) {
  engine::GameObject* root = scene.CreateObject(fmt::format("Station {}", StationsSettings::KindName(station.kind)));
  root->SetActive(false);  // every component wakes with the station complete
  auto* positioner = root->AddComponent<engine::SplinePositioner>();
  root->AddComponent<StationUpdater>(context.spline, positioner);
  // The positioner moves the root along the track, and the sideways offset belongs to this child.
  // Models go under the child, station components on the root.
  engine::GameObject* visual = scene.CreateObject("Visual", &root->transform());
  // Inside the track, on the train's right: the outside is the veins' ring.
  visual->transform().SetLocalPosition({settings.sideOffset, 0.f, 0.f});
  engine::Transform& v = visual->transform();

  TrackBuilding* building = nullptr;
  switch (station.kind) {
    case Kind::Selling: building = AddSelling(scene, *root, v, settings, context); break;
    case Kind::Wagon: building = AddWagonStation(scene, *root, v, settings, context); break;
    case Kind::Upgrade: {
      static const auto workshop = Shared(&StationModels::Workshop);
      AddModel(scene, v, "Workshop", workshop);
      // The workshop has no price of its own, so it gets a menu and skips SetUpPurchase.
      auto* upgrade = root->AddComponent<UpgradeStation>();
      upgrade->menu = context.upgradeMenu;
      building = upgrade;
      break;
    }
    case Kind::Speed: {
      auto* speed = root->AddComponent<TrainSpeedUpgradeStation>();
      speed->valueToAdd = station.valueToAdd;
      speed->stepToMultiply = station.stepToMultiply;
      speed->multiplier = station.multiplier;
      AddModel(scene, v, "Kiosk", KioskMesh(StationModels::Sign::Speed));
      // The station's fields are all written while the root is still inactive, so its Start sees
      // the final price.
      SetUpPurchase(*speed, station, context);
      building = speed;
      break;
    }
    case Kind::MaxWagons: {
      auto* wagons = root->AddComponent<TrainMaxWagonsUpgradeStation>();
      // Takes wagonsToAdd from the settings, not the valueToAdd that the speed station uses.
      wagons->valueToAdd = station.wagonsToAdd;
      AddModel(scene, v, "Kiosk", KioskMesh(StationModels::Sign::MaxWagons));
      SetUpPurchase(*wagons, station, context);
      building = wagons;
      break;
    }
    case Kind::WagonsLevel: {
      auto* level = root->AddComponent<WagonsUpgrade>();
      level->levelsConfig = context.wagonsConfig;
      AddModel(scene, v, "Kiosk", KioskMesh(StationModels::Sign::WagonsLevel));
      SetUpPurchase(*level, station, context);
      building = level;
      break;
    }
    case Kind::Building: {
      static const auto plot = Shared(&StationModels::Plot);
      auto* plotStation = root->AddComponent<BuildingSellingStation>();
      // The plot holds only the name of its goods; the station itself is built when the template
      // of that name is used.
      plotStation->SellingBuilding = TemplateName(station.delivers);
      AddModel(scene, v, "Plot", plot);
      SetUpPurchase(*plotStation, station, context);
      building = plotStation;
      break;
    }
  }
  // The building is dereferenced without a test, so a new kind needs a case above that sets it.
  SetUp(*building, settings, context);
  // The label is added while the root is inactive too, so its pointers and its usability test are
  // in place when it wakes.
  AddLabel(scene, *root, v, station.kind, *building, context);
  root->SetActive(true);
  // Placed at once, so the station never shows at the origin while the track loads.
  positioner->SetSpline(context.spline);
  positioner->SetFraction(station.fraction);
  return building;
}

}  // namespace game
