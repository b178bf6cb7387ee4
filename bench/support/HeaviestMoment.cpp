#include "HeaviestMoment.h"

#include <cstdlib>
#include <string>

#include <fmt/format.h>

#include "app/GameScene.h"
#include "game/collection/Ladle.h"
#include "game/collection/ResourceCollectable.h"
#include "game/collection/ResourceCollectablesPool.h"
#include "game/common/ResourceType.h"
#include "game/persistence/DataPersistenceManager.h"
#include "game/persistence/FileDataHandler.h"
#include "game/persistence/GameData.h"
#include "game/playfield/GridSystem.h"
#include "game/playfield/TeckTrack.h"
#include "game/resources/Campaign.h"
#include "game/resources/ResourcesSpawner.h"
#include "game/train/Train.h"
#include "game/train/Wagon.h"
#include "game/train/WagonsFactory.h"
#include "game/train/Weapon.h"
#include "platform/app/CommandLine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/spline/Spline.h"
#include "platform/ui/UiSystem.h"

namespace bench {
namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr int kMaxSpawnFrames = 3000;   // far past the frames the largest shipped field takes
constexpr int kGrowFrames = 100;        // a growth's wait and stretch (1.4 s) and a little more
constexpr int kMaxGrowths = 100;        // more than any side of the campaign's largest grid can grow
constexpr int kWagons = 30;
constexpr int kInHold = 400;            // the hold's capacity raised to this and filled
constexpr int kOnRoad = 400;            // parts left on the road: the full hold takes none
constexpr int kSettleFrames = 180;      // drops landed, flights into the hold ended, wagons grown in
constexpr int kDriveFrames = 900;       // about a lap at top speed: every effect pool has grown to what a lap needs

// A fresh folder under the system's temporary one; empty when none could be made.
std::filesystem::path MakeTemporaryFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "loopline-bench-XXXXXX").string();
  return ::mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::path();
}

}  // namespace

int HeaviestMoment::FirstLevelWithField(int side) {
  const engine::TextResources resources;
  const game::Campaign campaign = game::Campaign::Load(resources.assetsRoot() / game::Campaign::kFile);
  for (std::size_t i = 0; i < campaign.levels.size(); ++i)
    if (campaign.levels[i].field == side) return static_cast<int>(i);
  return -1;
}

HeaviestMoment::HeaviestMoment(Settings settings) : _settings(settings) {
  _dataRoot = MakeTemporaryFolder();
  engine::OpenedDataFolder opened = engine::DataFolder::Open(_dataRoot.string());
  if (_dataRoot.empty() || !opened.folder) {
    _problem = "no temporary data folder: " + opened.error;
    return;
  }
  _dataFolder = *opened.folder;
  _preferences = std::make_unique<engine::Preferences>(_dataFolder->Path(engine::Preferences::kFileName));
  _preferences->SetInt(game::DataPersistenceManager::kLevelKey, _settings.level);
  _scene = std::make_unique<engine::Scene>();
  engine::LogCapture quiet;  // the ads and haptics stand-ins say hello
  Build();
  _buildErrors = quiet.errors();
}

HeaviestMoment::~HeaviestMoment() {
  _scene.reset();
  std::error_code ignored;
  if (!_dataRoot.empty()) std::filesystem::remove_all(_dataRoot, ignored);
}

void HeaviestMoment::Build() {
  engine::Scene& s = *_scene;
  s.Provide<engine::TextResources>(&_resources);
  s.Provide<engine::DataFolder>(&*_dataFolder);
  s.Provide<engine::Preferences>(_preferences.get());
  if (_settings.window) s.input().SetPointerPosition(*_settings.window * 0.5f);
  app::BuildGameScene(s, engine::Options{});
  if (_settings.tutorialCompleted && !WriteWonLevelSave()) {
    _problem = "the returning player's save could not be written";
    return;
  }
  spawner = s.FindFirst<game::ResourcesSpawner>();
  if (!spawner) {
    _problem = "the level's field was not built";
    return;
  }
  for (int i = 0; i < kMaxSpawnFrames && !spawner->finishedSpawning; ++i) Frame();
  if (!spawner->finishedSpawning) {
    _problem = fmt::format("the field was still spawning after {} frames", kMaxSpawnFrames);
    return;
  }
  Frame();  // the new game's wagons join
  train = s.FindFirst<game::Train>();
  track = spawner->track;
  pool = spawner->collectablesPool;
  if (!train || !track || !pool) {
    _problem = "the level has no train, track or parts pool";
    return;
  }
  GrowToLimit();
  if (track->width.x < spawner->Limit()) {
    _problem = fmt::format("the track stopped at {} cells, short of the limit {}", track->width.x, spawner->Limit());
    return;
  }
  auto* factory = s.FindFirst<game::WagonsFactory>();
  while (static_cast<int>(train->wagons.size()) < kWagons) factory->JoinWagon(1);
  for (game::Wagon* wagon : train->wagons) {
    wagon->weapon->infiniteDurability = true;
    wagon->weapon->SetValues(wagon->weapon->MaxDurability(), 0.f, wagon->level());
  }
  FillHold();
  LayParts();
  for (int i = 0; i < kSettleFrames; ++i) Frame();
  s.input().SetPointer(true);
  for (int i = 0; i < kDriveFrames; ++i) Frame();
}

// The save a player has after winning a level past the tutorial: the next scene starts a fresh
// field and keeps the tutorial's completion. Written before the persistence manager's start-up
// reads it, one frame after the scene is built.
bool HeaviestMoment::WriteWonLevelSave() {
  auto* manager = _scene->FindFirst<game::DataPersistenceManager>();
  auto* grid = _scene->FindFirst<game::GridSystem>();
  if (!manager || !grid) return false;
  game::GameData record(grid->GridSize().x, grid->GridSize().y);
  record._saveVersion = manager->_saveVersion;
  record.layout = manager->layout;
  record.restartLevel = true;
  record.isTutorialCompleted = true;
  game::FileDataHandler handler(_dataRoot.string(), manager->_fileName, manager->_useEncryption, manager->shape);
  return handler.Save(record);
}

// Clears the ring beside the track on every side, as the wagons would, until the track stands at
// the spawner's limit; the rings outside it stay whole.
void HeaviestMoment::GrowToLimit() {
  for (int i = 0; i < kMaxGrowths && track->width.x < spawner->Limit(); ++i) {
    for (int side = 0; side < 4; ++side) spawner->ClearSide(side);
    for (int f = 0; f < kGrowFrames; ++f) Frame();
  }
  for (int f = 0; f < kGrowFrames; ++f) Frame();
}

void HeaviestMoment::FillHold() {
  game::Ladle& ladle = *train->ladle;
  ladle.SetMaxCapacity(kInHold);
  for (int i = 0; i < kInHold; ++i) {
    game::ResourceCollectable* part = pool->GetItem();
    part->SetType(static_cast<game::ResourceType>(1 + i % 3), 0, 1.f);
    part->transform().SetPosition(train->collectPoint->position());
    ladle.TakeResource(part);
  }
}

// Parts dropped at random places along the whole road, each under its side's marker.
void HeaviestMoment::LayParts() {
  engine::Random& random = _scene->random();
  const engine::Spline& road = *track->spline();
  for (int i = 0; i < kOnRoad; ++i) {
    game::ResourceCollectable* part = pool->GetItem();
    part->SetType(static_cast<game::ResourceType>(1 + i % 3), 0, 1.f);
    const glm::vec3 at = road.PositionAtFraction(random.Range(0.f, 1.f)) +
                         glm::vec3(random.Range(-0.4f, 0.4f), 0.f, random.Range(-0.4f, 0.4f));
    part->transform().SetPosition(at + glm::vec3(0.f, 1.5f, 0.f));
    part->Drop(at, track->sidePoints[static_cast<std::size_t>(track->GetSideIndex(at))]);
  }
}

void HeaviestMoment::Frame() {
  BeginFrame();
  EndFrame();
}

void HeaviestMoment::BeginFrame() {
  if (_settings.window) {
    engine::UiSystem& ui = _scene->System<engine::UiSystem>();
    ui.SetWindowSize(*_settings.window);
    ui.HandleInput();
    _scene->Update(kFrame);
    ui.BuildDrawList();
    return;
  }
  _scene->Update(kFrame);
}

void HeaviestMoment::EndFrame() { _scene->EndFrame(); }

void HeaviestMoment::FrameWithInterface() {
  engine::UiSystem& ui = _scene->System<engine::UiSystem>();
  ui.SetWindowSize(engine::UiSystem::kHeadlessWindowSize);
  ui.HandleInput();
  _scene->Update(kFrame);
  ui.BuildDrawList();
  _scene->EndFrame();
}

void HeaviestMoment::HideField() {
  if (!spawner || !pool) return;
  spawner->gameObject().SetActive(false);  // the veins are its children
  if (engine::Transform* field = pool->transform().parent()) field->gameObject().SetActive(false);  // the pools
  // The hold's parts ride on the train, away from their pool.
  for (game::ResourceCollectable* part : _scene->FindAll<game::ResourceCollectable>())
    part->gameObject().SetActive(false);
}

}  // namespace bench
