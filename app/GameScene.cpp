#include "app/GameScene.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

#include "app/SaveBounds.h"
#include "game/audio/GameAudio.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/flow/GoldenRush.h"
#include "game/flow/tutorial/TutorialCardPlacement.h"
#include "game/menu/MenuBuyButton.h"
#include "game/flow/LoadingController.h"
#include "game/flow/tutorial/TutorialArm.h"
#include "game/collection/CapacityCounter.h"
#include "game/collection/CollectedResourcesIndicator.h"
#include "game/collection/FlyingPartsUI.h"
#include "game/collection/GoldInventory.h"
#include "game/collection/Inventory.h"
#include "game/collection/InventoryIcons.h"
#include "game/collection/InventoryPanel.h"
#include "game/collection/InventoryResourceIndicator.h"
#include "game/collection/InventorySettings.h"
#include "game/collection/Ladle.h"
#include "game/common/Strings.h"
#include "game/collection/LadleSettings.h"
#include "game/collection/PartTemplates.h"
#include "game/collection/ResourceCollectablesPool.h"
#include "game/collection/RoadSide.h"
#include "game/collection/RoadSidesController.h"
#include "game/flow/FlowSettings.h"
#include "game/flow/LevelFlowBuilder.h"
#include "game/flow/LevelStats.h"
#include "game/flow/LoadingController.h"
#include "game/flow/TuningPanelBuilder.h"
#include "game/flow/WinPanel.h"
#include "game/flow/tutorial/TutorialBuilder.h"
#include "game/flow/tutorial/TutorialManager.h"
#include "game/menu/MenuToggleKey.h"
#include "game/menu/UpgradeMenu.h"
#include "game/menu/WagonMenuBuyButton.h"
#include "game/menu/UpgradeMenuBuilder.h"
#include "game/menu/UpgradesConfig.h"
#include "game/persistence/DataPersistenceManager.h"
#include "game/persistence/SaveController.h"
#include "game/playfield/GridSystem.h"
#include "game/playfield/PlayfieldBuilder.h"
#include "game/playfield/TeckTrack.h"
#include "game/common/LocalizedText.h"
#include "game/resources/Campaign.h"
#include "game/resources/LevelContent.h"
#include "game/resources/ResourceVein.h"
#include "game/resources/ResourcesSpawner.h"
#include "game/resources/SavedLevels.h"
#include "game/resources/VeinDestroyEffectsPool.h"
#include "game/resources/VeinImpactParticlesPool.h"
#include "game/resources/VeinParticleEffect.h"
#include "game/resources/VeinTemplates.h"
#include "game/services/ADS.h"
#include "game/services/AdsConfig.h"
#include "game/services/AnalyticsEvents.h"
#include "game/services/CameraController.h"
#include "game/services/CameraFollow.h"
#include "game/services/CameraFraming.h"
#include "game/services/CameraSettings.h"
#include "game/services/HapticsController.h"
#include "game/settings/SettingsPanelBuilder.h"
#include "game/stations/ResourcesSellingStation.h"
#include "game/stations/SellingStation.h"
#include "game/stations/StationBuilder.h"
#include "game/stations/StationLabel.h"
#include "game/stations/StationsSettings.h"
#include "game/stations/TrackBuilding.h"
#include "game/stations/UpgradeStation.h"
#include "game/train/ProgressReporter.h"
#include "game/train/Train.h"
#include "game/train/TrainBuilder.h"
#include "game/train/TrainEngine.h"
#include "game/train/TrainSettings.h"
#include "game/train/Wagon.h"
#include "game/train/WagonShake.h"
#include "game/train/WagonsConfig.h"
#include "game/train/WagonsCounter.h"
#include "game/train/WagonsFactory.h"
#include "game/ui/HudStyle.h"
#include "game/train/MergeFeedback.h"
#include "platform/app/CommandLine.h"
#include "platform/app/DataFolder.h"
#include "platform/app/Preferences.h"
#include "platform/app/TextResources.h"
#include "platform/core/Application.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/services/IAnalytics.h"
#include "platform/spline/SplineFollower.h"
#include "platform/spline/SplineWagon.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InterstitialPanel.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace app {
namespace {

using engine::UiFactory;

std::filesystem::path AssetsRoot(engine::Scene& scene);

std::filesystem::path ConfigPath(engine::Scene& scene, const char* name) { return AssetsRoot(scene) / "config" / name; }

// The follow camera, placed from camera.json: it looks down at the field's centre from the south,
// follows the train and backs away each circle.
void BuildCamera(engine::Scene& scene, game::TeckTrack& track, game::Train* player) {
  const game::CameraSettings settings = game::CameraSettings::Load(ConfigPath(scene, "camera.json"));
  engine::GameObject* camera = scene.CreateObject("Main Camera");
  camera->AddComponent<engine::Camera>()->fieldOfView = settings.fieldOfView;
  camera->transform().SetPosition(settings.Position());
  camera->transform().SetEulerAngles(settings.EulerAngles());
  auto* follow = camera->AddComponent<game::CameraFollow>();
  follow->player = player;
  follow->track = &track;
  follow->zoomOutMultiplier = settings.zoomOutMultiplier;
  follow->zoomOutCircleStart = settings.zoomOutCircleStart;
  follow->maxSmoothCircle = settings.maxSmoothCircle;
  follow->startSmoothTime = settings.startSmoothTime;
  follow->maxSmoothTime = settings.maxSmoothTime;
  follow->centerMultiplier = settings.centerMultiplier;
  follow->depthSmoothFactor = settings.depthSmoothFactor;
  camera->AddComponent<game::CameraController>()->timeToChange = settings.moveBackTime;
}

void BuildSun(engine::Scene& scene) {
  engine::GameObject* sun = scene.CreateObject("Sun");
  sun->AddComponent<engine::Light>();
  sun->transform().SetEulerAngles(glm::vec3(50.f, -35.f, 0.f));
}

std::filesystem::path AssetsRoot(engine::Scene& scene) {
  const engine::TextResources* resources = scene.Get<engine::TextResources>();
  return resources ? resources->assetsRoot() : std::filesystem::path("assets");
}

// The resource field: the vein templates as scene templates, the parts and effect pools, and the
// spawner with everything it needs. Null (with the fatal lines already logged) when the level's
// content cannot be played; the start-up check keeps that from happening in the binary.
game::ResourcesSpawner* BuildResourceField(engine::Scene& scene, const game::Playfield& playfield,
                                           const game::PlayfieldSettings& settings, const std::string& level,
                                           const game::Campaign::Level& tuning,
                                           game::SaveShape* saveBounds = nullptr) {
  const std::filesystem::path root = AssetsRoot(scene);
  std::vector<engine::ContentFault> faults;
  // The layout comes from the data folder when the level editor saved one of that name there.
  const engine::DataFolder* data = scene.Get<engine::DataFolder>();
  game::SavedLevels* saved =
      data ? scene.CreateObject("Saved Levels")->AddComponent<game::SavedLevels>(data->root()) : nullptr;
  const std::string name = level.empty() ? game::LevelContent::kFirstLevel : level;
  auto content = std::make_shared<game::LevelContent>(
      game::LevelContent::Load(root, name, &faults, false, saved ? data->root() : std::filesystem::path(), &settings));
  if (!content->usable) {
    engine::Log::Error("resource field: the level's content has faults; the field stays empty");
    return nullptr;
  }
  const std::vector<game::ThrownPart> thrown = content->templates.PartsThrown();
  const game::PartTemplates parts = game::PartTemplates::Load(root / game::PartTemplates::kFile, nullptr, &thrown);

  engine::GameObject* field = scene.CreateObject("Resource Field");
  auto pool = [&](const char* name, bool gold) {
    auto* made = scene.CreateObject(name, &field->transform())->AddComponent<game::ResourceCollectablesPool>();
    parts.Fill(*made, gold);
    made->track = playfield.track;
    made->inventory = nullptr;  // no inventory yet: parts land on the road and stay there
    return made;
  };
  const game::VeinTemplates& veins = content->templates;
  auto bursts = [&](const char* name, const game::VeinParticleEffect::Settings& settings) {
    auto* made = scene.CreateObject(name, &field->transform())->AddComponent<game::VeinDestroyEffectsPool>();
    made->effectTemplate = game::VeinTemplates::EffectTemplate(settings, "Destroy Burst");
    return made;
  };
  auto sprays = [&](const char* name, const game::VeinParticleEffect::Settings& settings) {
    auto* made = scene.CreateObject(name, &field->transform())->AddComponent<game::VeinImpactParticlesPool>();
    made->effectTemplate = game::VeinTemplates::EffectTemplate(settings, "Impact Spray");
    return made;
  };

  auto* spawner = scene.CreateObject("ResourcesSpawner")->AddComponent<game::ResourcesSpawner>();
  spawner->gridSystem = playfield.gridSystem;
  spawner->track = playfield.track;
  spawner->collectablesPool = pool("Parts Pool", false);
  spawner->goldCollectablesPool = pool("Gold Parts Pool", true);  // gold veins throw parts that fly to the money
  spawner->veinDestroyPool = bursts("Destroy Effects Pool", veins.burst);
  spawner->veinGoldDestroyPool = bursts("Gold Destroy Effects Pool", veins.goldBurst);
  spawner->veinImpactPool = sprays("Impact Particles Pool", veins.spray);
  spawner->veinGoldImpactPool = sprays("Gold Impact Particles Pool", veins.goldSpray);
  spawner->playerInventory = nullptr;  // the veins take none until the inventory exists
  spawner->textResources = scene.Get<engine::TextResources>();
  spawner->savedResources = saved ? &saved->resources : nullptr;
  spawner->ResourcesDurability = tuning.Durability(content->durability);  // the level's toughness
  spawner->PartsValues = content->partsValues;
  spawner->levelData = content->layout;

  // Each (level, ResourceId) of the templates becomes a scene template the spawner copies.
  const std::shared_ptr<const game::LevelContent> templates = content;
  for (int level = 0; level < content->templates.levelCount(); ++level) {
    game::ResourceLevels group;
    for (int id = 0; id < content->templates.templateCount(level); ++id) {
      std::string name = fmt::format("Vein L{} #{}", level, id);
      scene.RegisterTemplate(name, [templates, level, id](engine::Scene& s) -> engine::GameObject* {
        game::ResourceVein* vein =
            templates->templates.Instantiate(s, level, id, nullptr, glm::vec3(0.f), glm::quat(1.f, 0.f, 0.f, 0.f));
        return vein ? &vein->gameObject() : nullptr;
      });
      group.resources.push_back(std::move(name));
    }
    spawner->resourcesTemplates.push_back(std::move(group));
  }
  // A save's veins and parts must be of these templates and tables.
  if (saveBounds) SaveBounds::FromVeins(content->templates, spawner->ResourcesDurability, *saveBounds);

  return spawner;
}

// The scene's start and saving: the persistence manager on the grid, spawning the field through the
// spawner (none when the field's content cannot be played), reporting each level's start, and the
// fast-forward key. What a save may hold comes from the field's content here and from the rest of
// the scene once it is built (SaveBounds::FromScene).
game::DataPersistenceManager* BuildPersistence(engine::Scene& scene, const game::Playfield& playfield,
                                               game::ResourcesSpawner* spawner, const game::SaveShape& saveBounds) {
  engine::GameObject* object = scene.CreateObject("DataPersistenceManager");
  auto* manager = object->AddComponent<game::DataPersistenceManager>();
  manager->shape = saveBounds;
  if (playfield.gridSystem && playfield.track) SaveBounds::FromPlayfield(*playfield.gridSystem, *playfield.track, manager->shape);
  // The layout the field plays: a save of another starts this one fresh.
  if (spawner && spawner->levelData.hasLayout()) manager->layout = SaveBounds::LayoutStamp(spawner->levelData);
  manager->_grid = playfield.gridSystem;
  manager->_useEncryption = false;  // saves stay readable
  manager->_spawner = spawner;
  manager->OnLevelStart.Subscribe(
      [&scene](std::int32_t level) { game::AnalyticsEvents::LevelStart(scene.Get<engine::IAnalytics>(), level); });
  object->AddComponent<game::SaveController>();
  return manager;
}

// The road sides the parts lie on: each side point of the track is a RoadSide, saved and restored
// by one controller that lays saved parts back from the ordinary pool. The same pool spawns debug
// parts (F) just in front of the train's pick-up box.
void BuildRoadSides(engine::Scene& scene, const game::Playfield& playfield, game::ResourcesSpawner* spawner,
                    game::Train* train) {
  if (!spawner || !spawner->collectablesPool) return;
  auto* controller = scene.CreateObject("RoadSidesController")->AddComponent<game::RoadSidesController>();
  controller->_pool = spawner->collectablesPool;
  for (engine::Transform* side : playfield.track->sidePoints)
    controller->_sides.push_back(side ? side->gameObject().AddComponent<game::RoadSide>() : nullptr);
  if (train) spawner->collectablesPool->_pointToSpawn = train->collectPoint;
}

// With --debug, a run's end reports where the train stands and what the wagons did to the field, so
// a headless run can be checked without opening the save.
void ReportTrainOnQuit(engine::Scene& scene, game::Train* train) {
  auto* application = scene.Get<engine::Application>();
  if (!application) return;
  const engine::ObjectId trainId = train->gameObject().id();
  application->onQuit.Subscribe([&scene, trainId] {
    engine::GameObject* object = scene.Find(trainId);
    auto* found = object ? object->GetComponent<game::Train>() : nullptr;
    if (!found || !found->engine || !found->engine->follower) return;
    int damaged = 0, destroyed = 0;
    for (game::ResourceVein* vein : scene.FindAll<game::ResourceVein>(true)) {
      if (vein->absorbedDamage <= 0.f) continue;
      ++damaged;
      if (!vein->gameObject().activeSelf()) ++destroyed;
    }
    engine::Log::Info(fmt::format("train: at {:.3f} of the road with {} wagons; {} veins damaged, {} of them destroyed",
                                  found->engine->follower->fraction(), found->wagons.size(), damaged, destroyed));
  });
}

// The player's train on the track, and the wagon factory whose wagons carry the four kinds of
// tool in turn. The wagon configuration lives with the factory's template, which outlives every
// wagon it makes.
game::Train* BuildTrain(engine::Scene& scene, const game::Playfield& playfield, const game::TrainSettings& settings,
                        bool debug) {
  const std::filesystem::path root = AssetsRoot(scene);
  auto config = std::make_shared<game::WagonsConfig>(game::WagonsConfig::Load(root / game::WagonsConfig::kFile));
  game::Train* train = game::TrainBuilder::Build(scene, *playfield.track, settings);

  auto* factory = scene.CreateObject("WagonsFactory")->AddComponent<game::WagonsFactory>();
  factory->config = config.get();
  factory->_train = train;
  auto nextTool = std::make_shared<int>(0);
  factory->wagonTemplate = [config, settings, nextTool](engine::Scene& s, glm::vec3 position) {
    const auto tool = static_cast<game::WagonModels::Tool>((*nextTool)++ % game::WagonModels::kToolCount);
    return game::TrainBuilder::MakeWagon(s, position, tool, settings, *config);
  };
  if (debug) ReportTrainOnQuit(scene, train);
  return train;
}

// The stations beside the track, from stations.json: each rides the track's spline at its
// fraction. Their rays look for the engine on the stations' layer, so the engine gets a box there.
// Wagons the depot grows carry the listed tools and go back to the wagon factory's pool when they
// leave the train. The workshop shows and hides the upgrade menu's panel. The purchase stations'
// prices are the level's, as the menu's are.
void BuildStations(engine::Scene& scene, const game::Playfield& playfield, game::Train* train,
                   const std::shared_ptr<const game::TrainSettings>& trainSettings, const game::Campaign::Level& tuning,
                   engine::GameObject* upgradeMenu = nullptr) {
  const std::filesystem::path root = AssetsRoot(scene);
  const game::StationsSettings settings = game::StationsSettings::Load(root / game::StationsSettings::kFile);
  if (train && train->engine && !train->engine->gameObject().GetComponent<engine::BoxCollider>())
    train->engine->gameObject().AddComponent<engine::BoxCollider>(glm::vec3(0.9f, 1.f, 1.5f), glm::vec3(0.f, 0.5f, 0.f),
                                                                  game::TrackBuilding::kTrainLayer);
  game::StationBuilder::Context context;
  context.spline = playfield.spline;
  context.track = playfield.track;
  context.train = train;
  context.effects = scene.FindFirst<game::VeinDestroyEffectsPool>(true);  // the ordinary veins' bursts
  context.upgradeMenu = upgradeMenu;
  context.price = [tuning](std::int32_t value) { return tuning.Price(value, game::SellingStation::kMaxCost); };
  game::WagonsFactory* factory = scene.FindFirst<game::WagonsFactory>(true);
  if (factory && factory->config) {
    context.wagonsConfig = factory->config;
    for (game::WagonModels::Tool tool : settings.wagonTools)
      context.wagonTemplates.push_back([factory, trainSettings, tool](engine::Scene& s, engine::Transform* parent) {
        game::Wagon* wagon = game::TrainBuilder::MakeWagon(s, parent ? parent->position() : glm::vec3(0.f), tool,
                                                           *trainSettings, *factory->config);
        if (wagon) wagon->SetFactory(factory);
        return wagon;
      });
  }
  game::StationBuilder::BuildAll(scene, settings, context);
}

// The player's store and the train's hold: the inventory (money and resource amounts) and the gold
// inventory from inventory.json, and the Ladle on the train's hold car from hold.json, its parts
// stacking under the car's swaying model. The inventory goes to the train, to both parts pools
// (gold parts count into it) and to the spawner; the hold restores saved parts from the ordinary
// pool. Both are savable components, which the persistence manager finds in the scene.
void BuildHold(engine::Scene& scene, game::Train& train, game::ResourcesSpawner* spawner,
               game::InventoryDisplay* panel = nullptr) {
  const std::filesystem::path root = AssetsRoot(scene);
  const game::InventorySettings money = game::InventorySettings::Load(root / game::InventorySettings::kFile);
  engine::GameObject* store = scene.CreateObject("Inventory");
  auto* inventory = store->AddComponent<game::Inventory>();
  inventory->_startMoney = money.startMoney;
  inventory->_infiniteMoney = money.infiniteMoney;
  inventory->ResetAmounts();
  inventory->SetPanel(panel);
  auto* gold = store->AddComponent<game::GoldInventory>();
  gold->_startValue = money.goldStartValue;
  train.inventory = inventory;

  const game::LadleSettings settings = game::LadleSettings::Load(root / game::LadleSettings::kFile);
  if (!train.ladleSplineWagon) return;
  engine::GameObject& car = train.ladleSplineWagon->gameObject();
  auto* ladle = car.AddComponent<game::Ladle>();
  settings.ApplyTo(*ladle);
  ladle->splineWagon = train.ladleSplineWagon;
  ladle->shaker = train.ladleShaker;
  ladle->wagonSize = train.ladleWagonSize;
  engine::Transform* model = train.ladleShaker && train.ladleShaker->_visual ? train.ladleShaker->_visual : &car.transform();
  engine::GameObject* parts = scene.CreateObject("Hold Parts", model);
  parts->transform().SetLocalPosition({0.f, settings.partsHeight, 0.f});
  ladle->_resourcesParent = &parts->transform();
  train.ladle = ladle;

  if (!spawner) return;
  ladle->_pool = spawner->collectablesPool;
  spawner->playerInventory = inventory;
  for (game::ResourceCollectablesPool* pool : {spawner->collectablesPool, spawner->goldCollectablesPool})
    if (pool) pool->inventory = inventory;
}

// The upgrade menu at the bottom of the screen, closed until the upgrade station opens it; with
// --debug the M key opens and closes it anywhere. Returns the panel the station shows and hides.
engine::GameObject* BuildUpgradeMenu(engine::Scene& scene, game::Train* train, bool debug,
                                     const game::Campaign::Level& tuning) {
  game::UpgradesConfig config = game::UpgradesConfig::Load(AssetsRoot(scene) / game::UpgradesConfig::kFile);
  for (game::UpgradeButtonConfig& button : config.buttons)  // the level's prices
    for (game::Price& price : button.info.priceList)
      for (std::int32_t& value : price.values) value = tuning.Price(value, game::UpgradesConfig::kMaxCost);
  auto* factory = scene.FindFirst<game::WagonsFactory>();
  const game::UpgradeMenuParts menu =
      game::UpgradeMenuBuilder::Build(scene, config, train, factory, train ? train->ladle : nullptr);
  if (auto* wagon = scene.FindFirst<game::WagonMenuBuyButton>(true)) wagon->_affordableWithoutWagons = true;
  if (debug) scene.CreateObject("Upgrade Menu Key")->AddComponent<game::MenuToggleKey>()->panel = menu.panel;
  return menu.panel;
}

// The periodic `progress` analytics snapshot of the player's money, hold and wagons.
void BuildProgressReporter(engine::Scene& scene, game::Train* train) {
  scene.CreateObject("Progress Reporter")->AddComponent<game::ProgressReporter>()->train = train;
}

// --autoplay: the built-in player, which the engine lets drive the input each frame.
void BuildAutoPlayer(engine::Scene& scene, game::Train* train, const std::string& persona) {
  auto* player = scene.CreateObject("Auto Player")->AddComponent<game::AutoPlayer>();
  player->persona = game::AutoPlayer::PersonaNamed(persona);
  for (const game::TutorialArm* arm : scene.FindAll<game::TutorialArm>(true)) player->arms.push_back(arm);
  player->train = train;
  player->ladle = train ? train->ladle : nullptr;
  player->sellingStation = scene.FindFirst<game::ResourcesSellingStation>(true);
  player->upgradeStation = scene.FindFirst<game::UpgradeStation>(true);
  player->menu = scene.FindFirst<game::UpgradeMenu>(true);
  if (auto* win = scene.FindFirst<game::WinPanel>(true)) player->continueButton = win->_continueButton;
}

// A debug control in the top left corner: its button runs the track's ExpandCircle.
void BuildDebugPanel(engine::Scene& scene, game::TeckTrack& track) {
  engine::GameObject* canvas = UiFactory::CreateCanvas(scene, "Debug Canvas");
  engine::Button* grow = UiFactory::CreateButton(scene, canvas->transform(), "Expand Circle",
                                                 glm::vec4(0.1f, 0.12f, 0.18f, 0.8f));
  grow->gameObject().GetComponent<engine::Image>()->cornerRadius = 28.f;
  UiFactory::RectOf(*grow).Place({0.f, 1.f}, {40.f, -300.f}, {300.f, 110.f});  // below the counters
  engine::Text* caption = UiFactory::CreateText(scene, grow->transform(), "Caption", "Expand", 48.f);
  UiFactory::RectOf(*caption).Stretch();
  engine::ObjectId trackId = track.gameObject().id();
  grow->onClick.Subscribe([&scene, trackId] {
    if (engine::GameObject* object = scene.Find(trackId))
      if (auto* t = object->GetComponent<game::TeckTrack>()) t->ExpandCircle();
  });
}

// The level's end and the way into the next level (cover, countdown, win panel, confetti on the
// camera), and the tuning panel behind the T key.
void BuildLevelFlow(engine::Scene& scene, const game::FlowSettings& settings, game::Train* train,
                    game::ResourcesSpawner* spawner, const game::LevelTitles& titles) {
  engine::Camera* camera = scene.FindFirst<engine::Camera>();
  game::LevelFlowBuilder::Build(scene, settings, train, spawner, camera ? &camera->transform() : nullptr, titles);
}

// The level played: the campaign's entry for the number in "LevelSave" (a number past the list
// plays a later lap). Without a usable campaign, the first layout on the grid of playfield.json.
game::Campaign::Level ChooseLevel(engine::Scene& scene, const game::Campaign& campaign,
                                  const game::PlayfieldSettings& settings) {
  const auto* preferences = scene.Get<engine::Preferences>();
  // A number out of range is the first level, as the persistence manager takes it (and reports it).
  int number = preferences ? preferences->GetInt(game::DataPersistenceManager::kLevelKey, 0) : 0;
  if (number < 0 || number > game::DataPersistenceManager::kMaxLevel) number = 0;
  game::Campaign::Level level = campaign.At(number);
  if (!campaign.usable()) {
    level.layout = game::LevelContent::kFirstLevel;
    level.field = settings.gridWidth;
  }
  engine::Log::Info(fmt::format("level: {} plays {} ({} x {}, lap {}, toughness {:.3g}, prices {:.3g})", level.number + 1,
                                level.layout, level.field, level.field, level.lap, level.toughness, level.prices));
  return level;
}

// The level's counts of time, coins and parts for the win panel, and the names it and the cover show.
game::LevelTitles Titles(engine::Scene& scene, const game::Campaign& campaign, const game::Campaign::Level& level,
                         game::Inventory* inventory) {
  game::LevelTitles titles;
  titles.number = level.number + 1;
  if (!level.name.empty()) titles.name = "levels." + level.name;
  const game::Campaign::Level next = campaign.At(level.number + 1);
  if (!next.name.empty()) titles.nextName = "levels." + next.name;
  engine::GameObject* object = scene.CreateObject("Level Stats");
  object->SetActive(false);  // wired before its first enable subscribes it
  auto* stats = object->AddComponent<game::LevelStats>();
  stats->inventory = inventory;
  object->SetActive(true);
  titles.stats = stats;
  return titles;
}

void BuildTuningPanel(engine::Scene& scene, const game::FlowSettings& settings, game::Train* train) {
  game::TuningPanelBuilder::Build(scene, settings, train);
}

// The HUD: the money counter at the top centre with the gold counter to its right, the wagon count
// and the hold's fill bar below them, a "+amount" popup under the money, and the flying coins'
// layer whose point in the world the gold parts fly to. Laid out for a portrait phone (the
// canvas's 1080 x 1920 reference); every piece lets the pointer through to the field.
void BuildHud(engine::Scene& scene, game::Train* train, game::Inventory* inventory, game::Ladle* ladle, int level) {
  constexpr float kTop = 44.f;                      // reference pixels from the top edge; the sky shows above
  constexpr glm::vec2 kMoneySize{400.f, 112.f};     // room for the coin and "999.9千"
  constexpr glm::vec2 kGoldSize{250.f, 96.f};       // a step smaller: the second currency matters less
  constexpr glm::vec2 kWagonsSize{230.f, 84.f};     // the wagon icon and "9/9"
  constexpr glm::vec2 kLevelSize{250.f, 96.f};      // "Level 99", as large as the gold counter
  constexpr glm::vec2 kHoldSize{540.f, 60.f};       // half the width: the fill reads at a glance
  constexpr float kSide = 28.f;                     // from the left and right edges
  constexpr float kSecondRow = kTop + 140.f;        // below the money and clear of the debug button
  constexpr int kGold = static_cast<int>(game::ResourceType::SpecialGold);

  engine::GameObject* canvas = UiFactory::CreateCanvas(scene, "HUD Canvas");
  engine::Transform& root = canvas->transform();
  const game::InventoryIcons icons = game::InventoryIcons::Load(ConfigPath(scene, "hud.json"));

  // The second currency's counter is a fixed one beside the money; the panel uses it for SpecialGold.
  engine::Image* goldPill = game::HudStyle::Pill(scene, root, "Gold Counter", kGoldSize);
  UiFactory::RectOf(*goldPill).Place({1.f, 1.f}, {-kSide, -kTop - (kMoneySize.y - kGoldSize.y) * 0.5f}, kGoldSize);
  game::InventoryResourceIndicator* gold =
      game::InventoryResourceIndicator::Create(scene, goldPill->transform(), kGoldSize, 52.f);
  UiFactory::RectOf(*gold).Stretch();
  icons.Apply(kGold, gold->iconBack, *gold->icon);

  game::InventoryPanel* panel = game::InventoryPanel::Create(scene, root, kMoneySize, 64.f, icons);
  UiFactory::RectOf(*panel).Place({0.5f, 1.f}, {0.f, -kTop}, kMoneySize);
  panel->_goldIndicator = gold;
  if (inventory) {
    inventory->SetPanel(panel);
  } else {
    panel->Init(game::ResourceTypesManager::resourceTypesCount);
    panel->AddUiElement(static_cast<int>(game::ResourceType::Gold), true);
  }

  // The level number at the top left, level with the money.
  engine::Image* levelPill = game::HudStyle::Pill(scene, root, "Level Counter", kLevelSize);
  UiFactory::RectOf(*levelPill).Place({0.f, 1.f}, {kSide, -kTop - (kMoneySize.y - kLevelSize.y) * 0.5f}, kLevelSize);
  engine::Text* levelText = UiFactory::CreateText(scene, levelPill->transform(), "Level", "", 52.f);
  UiFactory::RectOf(*levelText).Stretch();
  game::LocalizedText::Attach(*levelText, "levels.hud", {std::to_string(level)});

  game::WagonsCounter* wagons = game::WagonsCounter::Create(scene, root, train, kWagonsSize);
  UiFactory::RectOf(*wagons).Place({0.f, 1.f}, {kSide, -kSecondRow}, kWagonsSize);
  game::MergeFeedback::Create(scene, train, &wagons->transform());  // "Lv 2!" over a merged wagon

  game::CapacityCounter* hold = game::CapacityCounter::Create(scene, root, ladle, kHoldSize);
  UiFactory::RectOf(*hold).Place({0.5f, 1.f}, {kWagonsSize.x * 0.5f, -kSecondRow - (kWagonsSize.y - kHoldSize.y) * 0.5f},
                                 kHoldSize);

  // "+amount" under the money as it comes in, drawn over the second row (so made after it).
  engine::RectTransform* popupPlace = UiFactory::CreateRect(scene, root, "Money Gains");
  popupPlace->Place({0.5f, 1.f}, {0.f, -kTop}, kMoneySize);
  panel->collectedPopup = game::CollectedResourcesIndicator::Create(scene, popupPlace->transform(), 48.f);

  // The coins fly to the money counter's icon; gold parts aim at its place in the world.
  game::InventoryResourceIndicator* money = panel->Indicator(static_cast<int>(game::ResourceType::Gold));
  engine::RectTransform* target = money && money->iconBack ? &UiFactory::RectOf(*money->iconBack) : &UiFactory::RectOf(*panel);
  // The camera keeps its aim in the room under the counters.
  if (auto* follow = scene.FindFirst<game::CameraFollow>()) {
    auto* framing = follow->gameObject().AddComponent<game::CameraFraming>();
    framing->follow = follow;
    framing->counters = {&UiFactory::RectOf(*goldPill), &UiFactory::RectOf(*panel), &UiFactory::RectOf(*wagons),
                         &UiFactory::RectOf(*hold)};
  }
  game::FlyingPartsUI* flying = game::FlyingPartsUI::Create(scene, root, target, inventory);
  for (game::ResourceCollectablesPool* pool : scene.FindAll<game::ResourceCollectablesPool>(true))
    if (!pool->uiPartsPool) pool->uiPartsPool = flying;

  // The gear at the right of the second row, and the settings panel it opens.
  game::SettingsPanelBuilder::Build(scene, root);
}

// The first-level tutorial over the HUD and the menu: its panels from tutorial.json, its hints
// from the strings table. The manager is a savable component, so the persistence manager hands it
// the save record (and with it the completion flag) with every other one at the start of the scene.
void BuildTutorial(engine::Scene& scene, game::Train* train) {
  const game::TutorialSettings settings = game::TutorialSettings::Load(AssetsRoot(scene) / game::TutorialSettings::kFile);
  game::TutorialBuilder::Context context;
  context.train = train;
  context.sellingStation = scene.FindFirst<game::ResourcesSellingStation>(true);
  context.upgradeMenu = scene.FindFirst<game::UpgradeMenu>(true);
  context.upgradeStation = scene.FindFirst<game::UpgradeStation>(true);
  game::TutorialBuilder::Build(scene, settings, context);
  // The stations' first-use hints wait while the tutorial leads.
  if (const auto* tutorial = scene.FindFirst<game::TutorialManager>(true)) {
    const engine::ObjectId id = tutorial->gameObject().id();
    for (game::StationLabel* label : scene.FindAll<game::StationLabel>(true))
      label->hintsWait = [&scene, id] {
        const engine::GameObject* object = scene.Find(id);
        const auto* manager = object ? object->GetComponent<game::TutorialManager>() : nullptr;
        return manager && object->activeInHierarchy() && !manager->isCompleted();
      };
  }
}

// Every text of the scene from the strings files, in the language of the preference "Language",
// else the system's.
void LoadStrings(engine::Scene& scene) {
  game::Strings::Load(AssetsRoot(scene));
  const auto* preferences = scene.Get<engine::Preferences>();
  game::Strings::SetLanguage(game::Strings::ChooseLanguage(
      preferences ? preferences->GetString(game::Strings::kLanguageKey) : std::string(), game::Strings::SystemLocale()));
}

// The haptic pulses of a burst of parts picked up and of a cleared field; the strikes, sales and
// purchases play theirs where they happen.
void HookHaptics(game::Ladle* ladle, game::ResourcesSpawner* spawner) {
  using Kind = game::HapticsController::Kind;
  if (ladle)
    ladle->OnCapacityChange.Subscribe([last = 0](int count) mutable {
      if (count > last && game::HapticsController::instance) game::HapticsController::instance->Play(Kind::Pickup);
      last = count;
    });
  if (spawner)
    spawner->OnAllResourcesDestroyed.Subscribe([] {
      if (game::HapticsController::instance) game::HapticsController::instance->Play(Kind::Win);
    });
}

// The desktop's stand-in for an interstitial (made by the engine, kept across scene loads) names
// itself in the player's language; the label keeps the one LocalizedText it is given first.
void TitleTheInterstitial(engine::Scene& scene) {
  auto* panel = scene.FindFirst<engine::InterstitialPanel>(true);
  engine::Text* title = panel ? panel->title() : nullptr;
  if (!title) return;
  if (auto* localized = title->gameObject().GetComponent<game::LocalizedText>())
    localized->Set("ads.title");
  else
    game::LocalizedText::Attach(*title, "ads.title");
}

// Advertisements as a good casual game runs them: not during the tutorial, never over an open menu,
// a running purchase or sale (a train standing at any station), never at the level's end.
void PaceAds(engine::Scene& scene, game::ADS& ads, const game::Train* train) {
  const auto* tutorial = scene.FindFirst<game::TutorialManager>(true);
  const auto* menu = scene.FindFirst<game::UpgradeMenu>(true);
  const auto* flow = scene.FindFirst<game::LoadingController>(true);
  const auto* win = scene.FindFirst<game::WinPanel>(true);
  ads.tutorialCompleted = [tutorial] { return !tutorial || tutorial->isCompleted(); };
  ads.levelEnding = [flow, win] {
    return (flow && flow->countdownStarted()) || (win && win->gameObject().activeInHierarchy());
  };
  ads.busy = [&scene, menu, train] {
    if (menu && menu->panel && menu->panel->activeInHierarchy()) return true;
    if (menu)
      for (const game::MenuBuyButton* button : menu->_buyButtons)
        if (button && button->isAnimating()) return true;
    // Stations serve only a slow train; the scene is walked for them only then.
    if (train && !train->IsInteractable()) return false;
    for (const game::TrackBuilding* station : scene.FindAll<game::TrackBuilding>())
      if (station->trainPresent()) return true;
    return false;
  };
}

}  // namespace

void BuildGameScene(engine::Scene& scene, const engine::Options& options) {
  LoadStrings(scene);
  const game::PlayfieldSettings loaded = game::PlayfieldSettings::Load(ConfigPath(scene, "playfield.json"));
  const game::Campaign campaign = game::Campaign::Load(AssetsRoot(scene) / game::Campaign::kFile);
  const game::Campaign::Level level = ChooseLevel(scene, campaign, loaded);
  // A layout named on the command line (the editor's Play) keeps the grid it was made on.
  const game::PlayfieldSettings settings = options.level.empty() ? level.Playfield(loaded) : loaded;
  // --debug or the settings' debugLines: either turns the debug lines and cell labels on.
  const game::Playfield playfield = game::BuildPlayfield(scene, settings, options.debug);
  BuildSun(scene);

  engine::GameObject* services = scene.CreateObject("Services");
  auto* ads = services->AddComponent<game::ADS>(game::AdsConfig::Load(ConfigPath(scene, "ads.json")));
  game::TeckTrack* track = playfield.track;
  ads->trackExpands = [track] { return track->expands; };
  TitleTheInterstitial(scene);

  if (!game::HapticsController::instance) {
    engine::GameObject* haptics = scene.CreateObject("Haptics");
    haptics->AddComponent<game::HapticsController>();
  }

  game::SaveShape saveBounds;
  game::ResourcesSpawner* spawner = BuildResourceField(
      scene, playfield, settings, options.level.empty() ? level.layout : options.level, level, &saveBounds);
  // train.json is read once: the train and the depot's wagons share it, and its faults are said once.
  const auto trainSettings = std::make_shared<const game::TrainSettings>(
      game::TrainSettings::Load(AssetsRoot(scene) / game::TrainSettings::kFile));
  game::Train* train = BuildTrain(scene, playfield, *trainSettings, options.debug);
  BuildHold(scene, *train, spawner);
  BuildCamera(scene, *playfield.track, train);
  BuildHud(scene, train, train ? train->inventory : nullptr, train ? train->ladle : nullptr, level.number + 1);
  BuildRoadSides(scene, playfield, spawner, train);
  engine::GameObject* upgradeMenu = BuildUpgradeMenu(scene, train, options.debug, level);
  BuildStations(scene, playfield, train, trainSettings, level, upgradeMenu);
  if (auto* framing = scene.FindFirst<game::CameraFraming>(); framing && upgradeMenu)
    framing->menu = upgradeMenu->GetComponent<engine::RectTransform>();  // and above (or left of) the open menu
  BuildTutorial(scene, train);
  game::DataPersistenceManager* persistence = BuildPersistence(scene, playfield, spawner, saveBounds);
  if (options.debug) BuildDebugPanel(scene, *track);
  const game::FlowSettings flow = game::FlowSettings::Load(AssetsRoot(scene) / game::FlowSettings::kFile);
  BuildLevelFlow(scene, flow, train, spawner, Titles(scene, campaign, level, train ? train->inventory : nullptr));
  BuildTuningPanel(scene, flow, train);
  BuildProgressReporter(scene, train);
  // The tutorial's cards step aside for the level's countdown, and on a landscape window keep off
  // the road and the docked menu.
  if (auto* placement = scene.FindFirst<game::TutorialCardPlacement>(true)) {
    if (auto* rush = scene.FindFirst<game::GoldenRush>(true))
      placement->keepClear = rush->gameObject().GetComponent<engine::RectTransform>();
    placement->road = playfield.spline;
    if (upgradeMenu) placement->menu = upgradeMenu->GetComponent<engine::RectTransform>();
  }
  PaceAds(scene, *ads, train);
  HookHaptics(train ? train->ladle : nullptr, spawner);
  if (options.autoplay) BuildAutoPlayer(scene, train, options.autoplayPersona);
  // Last, so that it finds every button and event source the scene has.
  auto* audio = scene.CreateObject("Game Audio")->AddComponent<game::GameAudio>();
  audio->levelFlow = scene.FindFirst<game::LoadingController>(true);
  // The whole scene stands: the wagon levels, the menu's levels and the speeds it allows a save.
  SaveBounds::FromScene(scene, persistence->shape);
}

}  // namespace app
