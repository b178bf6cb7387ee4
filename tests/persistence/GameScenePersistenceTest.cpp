// The persistence manager as the game scene wires it, with the shipped assets: a new game saves the
// field it played, the next scene on the same data folder continues it and saves the same bytes back,
// and a restart mark starts a fresh field keeping only the tutorial flag.

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>

#include "app/GameScene.h"
#include "support/GameSceneRun.h"
#include "game/persistence/DataPersistenceManager.h"
#include "game/persistence/GameDataJson.h"
#include "game/playfield/TeckTrack.h"
#include "game/resources/ResourcesSpawner.h"
#include "game/collection/Inventory.h"
#include "game/stations/BuildingSellingStation.h"
#include "game/stations/StationLabel.h"
#include "game/stations/TrainSpeedUpgradeStation.h"
#include "game/stations/WagonStation.h"
#include "game/train/Train.h"
#include "game/train/TrainEngine.h"
#include "platform/render/WorldText.h"
#include "platform/spline/SplineFollower.h"
#include "platform/app/AtomicFile.h"
#include "platform/app/CommandLine.h"
#include "platform/app/DataFolder.h"
#include "platform/app/Preferences.h"
#include "platform/app/TextResources.h"
#include "platform/core/Application.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/services/FakeAnalytics.h"

namespace {

constexpr int kSpawnFrames = 60;  // the manager's frame, the spawn (30 veins a frame) and some spare

// One run of the game scene on a data folder that outlives it.
struct GameRun : test_support::GameSceneRun {
  explicit GameRun(const TempFolder& folder) : GameSceneRun(folder.path()) {
    Build();
    Frames(kSpawnFrames);
  }
  game::TeckTrack& track() { return *scene.FindFirst<game::TeckTrack>(); }
  bool Logged(const std::string& line) const {
    for (const std::string& info : log.lines())
      if (info == line) return true;
    return false;
  }
};

// The record without the level's counts of time and coins, which grow while a level is played.
std::string WithoutLevelCounts(const std::string& text) {
  static const std::regex counts(R"re(\s*"level(PlayTime|CoinsEarned)": [^,\n]*,)re");
  return std::regex_replace(text, counts, "");
}

std::string SaveText(const TempFolder& folder) {
  return engine::AtomicFile::ReadAll(folder / "data", engine::AtomicFile::kSaveLimit).value_or("");
}

TEST(GameScenePersistence, ANewGameIsSavedAndTheNextSceneContinuesItToTheByte) {
  TempFolder folder;
  std::string saved;
  {
    GameRun run(folder);
    ASSERT_TRUE(run.scene.FindFirst<game::ResourcesSpawner>()->finishedSpawning);
    EXPECT_TRUE(run.Logged("No data was found. Initializing data to defaults."));
    run.scene.input().TapKey("e");  // clears the first ring: the track grows on every side
    run.Frames(30);
    ASSERT_EQ(run.track().width, glm::ivec2(6, 6));
    run.application.onPause.Raise(true);
    saved = SaveText(folder);
    ASSERT_FALSE(saved.empty());
  }
  GameRun next(folder);
  EXPECT_TRUE(next.Logged("Data found."));
  EXPECT_EQ(next.track().width, glm::ivec2(6, 6));
  EXPECT_EQ(next.track().height, glm::ivec2(6, 6));
  ASSERT_TRUE(next.scene.FindFirst<game::ResourcesSpawner>()->finishedSpawning);
  next.application.onQuit.Raise();
  EXPECT_EQ(WithoutLevelCounts(SaveText(folder)), WithoutLevelCounts(saved));  // every vein as it was, the extents and expands
}

TEST(GameScenePersistence, ARestartMarkStartsAFreshFieldKeepingTheTutorialFlag) {
  TempFolder folder;
  {
    GameRun run(folder);
    run.scene.input().TapKey("e");
    run.Frames(30);
    game::DataPersistenceManager::instance->gameData->isTutorialCompleted = true;
    game::DataPersistenceManager::instance->SetLevelLoad();  // the field is cleared: save, then mark
    game::DataPersistenceManager::instance->SaveGame();      // the next level: the mark reaches the file
  }
  GameRun next(folder);
  EXPECT_FALSE(next.Logged("Data found."));
  EXPECT_EQ(next.track().width, glm::ivec2(5, 5));
  const auto& data = game::DataPersistenceManager::instance->gameData;
  ASSERT_TRUE(data.has_value());
  EXPECT_TRUE(data->isTutorialCompleted);
  EXPECT_FALSE(data->restartLevel);
  EXPECT_EQ(data->expands, 0);
}

}  // namespace

namespace {

// Stands the train at `fraction` of the road, still, for `frames` frames: a purchase station there
// takes one payment part a physics step.
void StandAt(GameRun& run, double fraction, int frames) {
  game::Train* train = run.scene.FindFirst<game::Train>();
  for (int i = 0; i < frames; ++i) {
    train->engine->follower->SetFraction(fraction);
    run.Frames(1);
  }
}

template <class T>
T* Only(engine::Scene& scene) {
  const auto all = scene.FindAll<T>();
  return all.size() == 1 ? all[0] : nullptr;
}

}  // namespace

// What the player paid at the stations beside the track comes back with the save: the plot stays
// bought (its depot stands there, no plot to buy again), the speed kiosk keeps its level, its
// raised price and what was already paid towards the next purchase.
TEST(GameScenePersistence, BoughtStationsAndRaisedPricesSurviveARestart) {
  TempFolder folder;
  int kioskCost = 0, kioskLeft = 0;
  float speed = 0.f, money = 0.f;
  {
    GameRun run(folder);
    run.scene.FindFirst<game::Inventory>()->AddResource(game::ResourceType::Gold, 2000.f);
    StandAt(run, 0.58, 240);  // the plot: 150 in parts of 2
    ASSERT_EQ(run.scene.FindAll<game::BuildingSellingStation>().size(), 0u) << "the plot was not bought";
    ASSERT_EQ(run.scene.FindAll<game::WagonStation>().size(), 1u);
    auto* kiosk = Only<game::TrainSpeedUpgradeStation>(run.scene);
    ASSERT_NE(kiosk, nullptr);
    StandAt(run, 0.83, 200);  // the speed kiosk: 100 in parts of 1, then some of the next 150
    ASSERT_EQ(kiosk->purchases(), 1);
    ASSERT_LT(kiosk->costLeft(), kiosk->cost);
    kioskCost = kiosk->cost;
    kioskLeft = kiosk->costLeft();
    speed = run.scene.FindFirst<game::Train>()->maxSpeed;
    StandAt(run, 0.3, 1);  // away from every station, so the next run pays nothing more
    run.application.onQuit.Raise();
    money = run.scene.FindFirst<game::Inventory>()->GetAmount(game::ResourceType::Gold);
  }
  GameRun next(folder);
  EXPECT_TRUE(next.Logged("Data found."));
  next.Frames(2);
  EXPECT_EQ(next.scene.FindAll<game::BuildingSellingStation>().size(), 0u);
  EXPECT_EQ(next.scene.FindAll<game::WagonStation>().size(), 1u);
  auto* kiosk = Only<game::TrainSpeedUpgradeStation>(next.scene);
  ASSERT_NE(kiosk, nullptr);
  EXPECT_EQ(kiosk->purchases(), 1);
  EXPECT_EQ(kiosk->currentLvl, 2);
  EXPECT_EQ(kiosk->cost, kioskCost);
  EXPECT_EQ(kiosk->costLeft(), kioskLeft);
  ASSERT_NE(kiosk->gameObject().GetComponent<game::StationLabel>(), nullptr);  // its label shows the price left
  EXPECT_EQ(kiosk->gameObject().GetComponent<game::StationLabel>()->priceShown(), std::to_string(kioskLeft));
  EXPECT_EQ(next.scene.FindFirst<game::Train>()->maxSpeed, speed);  // bought once, not twice
  EXPECT_EQ(next.scene.FindFirst<game::Inventory>()->GetAmount(game::ResourceType::Gold), money);
}
