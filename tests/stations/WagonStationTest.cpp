// The wagon station: the grow timer and its bar, the hand-off flight to a slow train, the wait
// for the train to leave before the next wagon, the weakest wagon dropped from a full train and
// the level taken when the wagon is grown.

#include <gtest/gtest.h>

#include <algorithm>

#include "game/stations/WagonStation.h"
#include "game/ui/ProgressBar.h"
#include "platform/core/Time.h"
#include "stations/StationsScene.h"

namespace {

using stations_test::StationsScene;

constexpr float kStep = engine::Time::kPhysicsStep;  // frames of one physics step each

struct WagonScene : StationsScene {
  game::WagonStation* station = nullptr;
  game::ProgressBar* bar = nullptr;

  // Grows a wagon in `steps` physics steps; the train must stand `delaySteps` steps.
  explicit WagonScene(int steps = 5, int delaySteps = 0) {
    engine::GameObject* object = scene.CreateObject("Wagon Station");
    object->SetActive(false);
    object->transform().SetPosition(stations_test::kBuildingAt);
    station = object->AddComponent<game::WagonStation>();
    station->train = train;
    station->delayToInteract = static_cast<float>(delaySteps) * kStep;
    station->spawnTime = static_cast<float>(steps) * kStep;
    station->wagonsInfo = &config;
    station->wagonTemplates.push_back([this](engine::Scene&, engine::Transform*) { return MakeWagon(); });
    engine::GameObject* platform = scene.CreateObject("Platform", &object->transform());
    platform->transform().SetLocalPosition({2.f, 0.3f, 0.f});
    station->spawnPoint = &platform->transform();
    bar = scene.CreateObject("Bar", &object->transform())->AddComponent<game::ProgressBar>();
    station->progressBar = bar;
    object->SetActive(true);
    Step();  // Start; the timer's first step
  }

  void Step(int count = 1) { Frames(count, kStep); }
  // Steps until the station has a wagon waiting; false when none comes within `limit` steps.
  bool GrowWagon(int limit = 100) {
    for (int i = 0; i < limit && station->isEmpty(); ++i) Step();
    return !station->isEmpty();
  }
  // Steps until the flying wagon has joined the train.
  void FinishHandOff() {
    for (int i = 0; i < 100 && station->handingOff(); ++i) Step();
  }
};

TEST(WagonStation, TheTimerGrowsAWagonOnThePlatformAndItsBarShowsTheTimeGone) {
  WagonScene s(5);
  // One step has gone: a fifth of the time.
  EXPECT_TRUE(s.bar->gameObject().activeSelf());
  EXPECT_NEAR(s.bar->value(), 0.2f, 1e-4f);
  s.Step(2);
  EXPECT_NEAR(s.bar->value(), 0.6f, 1e-4f);
  EXPECT_TRUE(s.station->isEmpty());
  s.Step(2);
  ASSERT_FALSE(s.station->isEmpty());
  game::Wagon* grown = s.station->spawnedWagon();
  ASSERT_NE(grown, nullptr);
  EXPECT_EQ(grown->transform().parent(), s.station->spawnPoint);
  EXPECT_FALSE(s.bar->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(s.bar->value(), 0.f);
  // It waits there: no more wagons, the timer stopped, however long nobody comes.
  s.Step(50);
  EXPECT_EQ(s.station->spawnedWagon(), grown);
  EXPECT_FALSE(s.bar->gameObject().activeSelf());
  EXPECT_TRUE(s.train->wagons.empty());
}

TEST(WagonStation, ASlowTrainTakesTheWagonAfterTheFullDelayAndItFliesToTheBackOfTheTrain) {
  WagonScene s(5, 3);
  StationsScene::Place(*s.standIn, 0.f);  // the train stands there while the wagon grows
  ASSERT_TRUE(s.GrowWagon());
  game::Wagon* grown = s.station->spawnedWagon();
  // The growth restarted the presence delay: three more steps before the hand-off.
  s.Step(2);
  EXPECT_FALSE(s.station->handingOff());
  s.Step(1);
  ASSERT_TRUE(s.station->handingOff());
  EXPECT_TRUE(s.station->isEmpty());
  s.FinishHandOff();
  ASSERT_EQ(s.train->wagons.size(), 1u);
  EXPECT_EQ(s.train->wagons.front(), grown);
  EXPECT_EQ(s.station->spawnedWagon(), nullptr);
}

TEST(WagonStation, TheNextWagonGrowsOnlyAfterTheTrainHasLeftOnce) {
  WagonScene s(5);
  StationsScene::Place(*s.standIn, 0.f);
  ASSERT_TRUE(s.GrowWagon());
  s.Step();
  s.FinishHandOff();
  ASSERT_EQ(s.train->wagons.size(), 1u);
  s.Step(100);  // still standing there: nothing grows
  EXPECT_TRUE(s.station->isEmpty());
  EXPECT_FALSE(s.bar->gameObject().activeSelf());
  StationsScene::Away(*s.standIn);
  EXPECT_TRUE(s.GrowWagon(8));
}

TEST(WagonStation, AFastTrainDoesNotTakeTheWagon) {
  WagonScene s(5);
  ASSERT_TRUE(s.GrowWagon());
  s.Speed();
  s.Hold(true);
  StationsScene::Place(*s.standIn, 0.f);
  s.Step(20);
  EXPECT_FALSE(s.station->isEmpty());
  EXPECT_TRUE(s.train->wagons.empty());
}

TEST(WagonStation, AFullTrainLosesItsWeakestWagonAtTheHandOffWhateverTheNewWagonsLevel) {
  struct Case {
    int maxWagons;
    bool dropped;
  };
  for (const Case c : {Case{2, true}, Case{3, false}}) {
    WagonScene s(5);
    s.train->maxWagons = c.maxWagons;
    game::Wagon* strong = s.AddWagon(1);
    game::Wagon* weak = s.AddWagon(1);
    weak->weapon->SetValues(3, 1.f, 1);  // the least durability left
    s.config.currentLevel = 2;           // the new wagon is of another level
    ASSERT_TRUE(s.GrowWagon());
    StationsScene::Place(*s.standIn, 0.f);
    s.Step();
    ASSERT_TRUE(s.station->handingOff());
    EXPECT_EQ(!weak->CanWork, c.dropped) << "maxWagons " << c.maxWagons;
    EXPECT_TRUE(strong->CanWork);
  }
}

TEST(WagonStation, TheWagonKeepsTheLevelOfTheMomentItWasGrown) {
  WagonScene s(5);
  s.config.currentLevel = 3;
  ASSERT_TRUE(s.GrowWagon());
  EXPECT_EQ(s.station->currentLvl, 3);
  s.config.currentLevel = 5;  // an upgrade between growth and hand-off
  StationsScene::Place(*s.standIn, 0.f);
  s.Step();
  s.FinishHandOff();
  ASSERT_EQ(s.train->wagons.size(), 1u);
  EXPECT_EQ(s.train->wagons.front()->currentLevel(), 3);
}

}  // namespace
