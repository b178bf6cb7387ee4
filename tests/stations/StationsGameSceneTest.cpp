// The stations as the game scene builds them from the shipped assets: each on the track's spline
// at its fraction, inside the track, wired to the train, the hold's pools, the upgrade menu's panel
// and the wagon factory; the engine carries the box their rays look for; and a station rides
// the track as it grows.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "app/GameScene.h"
#include "support/GameSceneRun.h"
#include "app/TempFolder.h"
#include "game/collection/Inventory.h"
#include "game/persistence/DataPersistenceManager.h"
#include "game/playfield/TeckTrack.h"
#include "game/resources/Campaign.h"
#include "game/stations/BuildingSellingStation.h"
#include "game/stations/ResourcesSellingStation.h"
#include "game/stations/StationLabel.h"
#include "game/stations/StationsSettings.h"
#include "game/stations/TrainSpeedUpgradeStation.h"
#include "game/stations/UpgradeStation.h"
#include "game/train/Train.h"
#include "game/train/TrainEngine.h"
#include "platform/app/CommandLine.h"
#include "platform/app/DataFolder.h"
#include "platform/app/TextResources.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/app/AtomicFile.h"
#include "platform/physics/BoxCollider.h"
#include "platform/spline/SplineFollower.h"
#include "platform/render/WorldText.h"
#include "platform/spline/Spline.h"
#include "platform/spline/SplinePositioner.h"

namespace {

struct GameScene : test_support::GameSceneRun {
  GameScene() { Build(); }
};

// The station's model, the child that stands beside the road.
engine::Transform* Model(game::TrackBuilding& station) {
  for (engine::Transform* child : station.transform().children())
    if (child->gameObject().name() == "Visual") return child;
  return nullptr;
}

float Flat(glm::vec3 p) { return glm::length(glm::vec2(p.x, p.z)); }  // distance from the field's centre

TEST(StationsGameScene, TheShippedStationsStandOnTheTrackInsideItAndAreWired) {
  GameScene g;
  g.Frames(40);  // past the stations' re-attach to the loaded track
  const game::StationsSettings shipped =
      game::StationsSettings::Load(g.resources.assetsRoot() / game::StationsSettings::kFile);
  const std::vector<game::TrackBuilding*> stations = g.scene.FindAll<game::TrackBuilding>();
  ASSERT_EQ(stations.size(), shipped.stations.size());
  auto* track = g.scene.FindFirst<game::TeckTrack>();
  auto* train = g.scene.FindFirst<game::Train>();
  ASSERT_NE(track, nullptr);
  ASSERT_NE(train, nullptr);
  for (std::size_t i = 0; i < stations.size(); ++i) {
    game::TrackBuilding& station = *stations[i];
    auto* positioner = station.gameObject().GetComponent<engine::SplinePositioner>();
    ASSERT_NE(positioner, nullptr);
    EXPECT_EQ(positioner->spline(), track->spline()) << i;
    EXPECT_NEAR(positioner->fraction(), shipped.stations[i].fraction, 1e-6) << i;
    EXPECT_EQ(station.train, train) << i;
    EXPECT_EQ(station.track, track) << i;
    EXPECT_FLOAT_EQ(station.delayToInteract, shipped.delayToInteract) << i;
    engine::Transform* model = Model(station);
    ASSERT_NE(model, nullptr) << i;
    EXPECT_LT(Flat(model->position()), Flat(station.transform().position()) - 1.f) << "station " << i << " inside the track";
  }
  // The engine carries the box the rays look for.
  auto* box = train->engine->gameObject().GetComponent<engine::BoxCollider>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->layer(), game::TrackBuilding::kTrainLayer);

  auto* selling = g.scene.FindFirst<game::ResourcesSellingStation>();
  ASSERT_NE(selling, nullptr);
  EXPECT_NE(selling->_destroyEffectsPool, nullptr);
  EXPECT_NE(selling->_collectPoint, nullptr);
  auto* upgrade = g.scene.FindFirst<game::UpgradeStation>();
  ASSERT_NE(upgrade, nullptr);
  ASSERT_NE(upgrade->menu, nullptr);
  EXPECT_FALSE(upgrade->menu->activeSelf());  // closed until the train stops there
  auto* speed = g.scene.FindFirst<game::TrainSpeedUpgradeStation>();
  ASSERT_NE(speed, nullptr);
  ASSERT_NE(speed->gameObject().GetComponent<game::StationLabel>(), nullptr);  // which shows the price
  EXPECT_EQ(speed->gameObject().GetComponent<game::StationLabel>()->purchase, speed);
  auto* plot = g.scene.FindFirst<game::BuildingSellingStation>();
  ASSERT_NE(plot, nullptr);
  EXPECT_TRUE(g.scene.HasTemplate(plot->SellingBuilding)) << plot->SellingBuilding;
}

TEST(StationsGameScene, AStationRidesTheTrackAsItGrows) {
  GameScene g;
  g.Frames(120);  // the field spawned and the new game's record handed out, which sets the track's size
  auto* selling = g.scene.FindFirst<game::ResourcesSellingStation>();
  ASSERT_NE(selling, nullptr);
  auto* track = g.scene.FindFirst<game::TeckTrack>();
  const glm::vec3 before = selling->transform().position();
  track->ExpandCircle();
  g.Frames(180);  // the wait and the stretch
  const glm::vec3 after = selling->transform().position();
  const double fraction = selling->gameObject().GetComponent<engine::SplinePositioner>()->fraction();
  EXPECT_GT(glm::distance(before, after), 0.5f);
  EXPECT_LT(glm::distance(after, track->spline()->PositionAtFraction(fraction)), 1e-3f);
  // Its model stays inside the grown track.
  EXPECT_LT(Flat(Model(*selling)->position()), Flat(after) - 1.f);
}

// A campaign level's price multiplier is the purchase stations' as it is the menu's: the kiosk's and
// the plot's prices and their first payment parts (so paying takes as many steps at every level),
// and what a save says is left to pay never exceeds the level's price.
TEST(StationsGameScene, ThePurchaseStationsAskTheLevelsPricesAndASavedPaymentStaysWithinThem) {
  struct LevelRun : test_support::GameSceneRun {
    LevelRun(const std::filesystem::path& folder, int level) : GameSceneRun(folder) {
      preferences.SetInt(game::DataPersistenceManager::kLevelKey, level);
      Build();
      Frames(60);
    }
    game::SellingStation* Of(const char* kind) {
      for (game::SellingStation* station : scene.FindAll<game::SellingStation>())
        if (station->gameObject().name() == std::string("Station ") + kind) return station;
      return nullptr;
    }
  };
  TempFolder scratch;
  const game::Campaign campaign = game::Campaign::Load(test_support::GameSceneRun(scratch.path()).resources.assetsRoot() /
                                                       game::Campaign::kFile);
  const auto price = [&](int level, double listed) { return static_cast<int>(std::round(listed * campaign.At(level).prices)); };
  const int levels[] = {0, 4, 12};  // the first level, a dearer one, and one on the second lap
  ASSERT_NE(campaign.At(12).prices, 1.0) << "the test needs a level whose prices are not the listed ones";
  for (const int level : levels) {
    SCOPED_TRACE(level);
    TempFolder folder;
    LevelRun run(folder.path(), level);
    game::SellingStation* kiosk = run.Of("speed");
    game::SellingStation* plot = run.Of("building");
    ASSERT_NE(kiosk, nullptr);
    ASSERT_NE(plot, nullptr);
    EXPECT_EQ(kiosk->cost, price(level, 100));  // the shipped stations.json: 100 in parts of 1, 150 in parts of 2
    EXPECT_EQ(kiosk->costLeft(), kiosk->cost);
    EXPECT_EQ(kiosk->paymentPart, std::max(1, price(level, 1)));
    EXPECT_EQ(plot->cost, price(level, 150));
    EXPECT_EQ(plot->paymentPart, std::max(1, price(level, 2)));
    EXPECT_EQ(plot->gameObject().GetComponent<game::StationLabel>()->priceShown(), std::to_string(plot->cost));
  }

  // Part of the plot's price paid on a dearer level comes back with its save; a save that says more
  // is left than the price leaves the price.
  TempFolder folder;
  const int level = 12;
  int left = 0;
  {
    LevelRun run(folder.path(), level);
    run.scene.FindFirst<game::Inventory>()->AddResource(game::ResourceType::Gold, 60.f);
    auto* train = run.scene.FindFirst<game::Train>();
    for (int i = 0; i < 120; ++i) {
      train->engine->follower->SetFraction(0.58);  // standing at the plot
      run.Frames(1);
    }
    left = run.Of("building")->costLeft();
    ASSERT_LT(left, price(level, 150)) << "something was paid";
    ASSERT_GT(left, 0);
    train->engine->follower->SetFraction(0.3);
    run.Frames(1);
    run.application.onQuit.Raise();
  }
  {
    LevelRun run(folder.path(), level);
    EXPECT_EQ(run.Of("building")->costLeft(), left);
    EXPECT_EQ(run.Of("building")->cost, price(level, 150));
    run.application.onQuit.Raise();
  }
  const std::filesystem::path save = folder.path() / "data";
  std::string text = engine::AtomicFile::ReadAll(save, engine::AtomicFile::kSaveLimit).value_or("");
  const std::string saved = "\"costLeft\":" + std::to_string(left);
  const std::size_t at = text.find(saved);
  ASSERT_NE(at, std::string::npos) << text.substr(0, 400);
  text.replace(at, saved.size(), "\"costLeft\":100000");
  ASSERT_TRUE(engine::AtomicFile::WriteAtomically(save, text));
  LevelRun run(folder.path(), level);
  EXPECT_EQ(run.Of("building")->costLeft(), price(level, 150));
}

}  // namespace
