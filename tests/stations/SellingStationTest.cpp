// The selling station: the sweep that empties the hold in one frame and credits every part at
// once, its batches and their delays, parts still flying into the hold, the sale reports, the
// flights into the grinder, and the bounce that destroys the grinder's bottom layers.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/collection/Ladle.h"
#include "game/collection/PartTemplates.h"
#include "game/collection/ResourceCollectable.h"
#include "game/collection/ResourceCollectablesPool.h"
#include "game/services/ADS.h"
#include "game/services/AnalyticsEvents.h"
#include "game/stations/ResourcesSellingStation.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/services/FakeAdvertising.h"
#include "stations/StationsScene.h"

namespace {

using stations_test::StationsScene;

constexpr const char* kParts = R"({"version": 1, "types": {
  "Gold": [[[1, 0.8, 0.2]]], "Wood": [[[0.6, 0.4, 0.2]]], "Rock": [[[0.6, 0.6, 0.6]]],
  "Ore": [[[0.9, 0.5, 0.2]]], "SpecialGold": [[[0.4, 0.8, 1]]]}})";

struct SellingScene : StationsScene {
  game::ResourceCollectablesPool* pool = nullptr;
  game::Ladle* ladle = nullptr;
  game::ResourcesSellingStation* station = nullptr;
  engine::Transform* collectPoint = nullptr;

  SellingScene() {
    pool = scene.CreateObject("Parts")->AddComponent<game::ResourceCollectablesPool>();
    pool->track = playfield.track;
    game::PartTemplates::Parse(kParts, "parts.json").Fill(*pool);
    ladle = scene.CreateObject("Ladle")->AddComponent<game::Ladle>();
    ladle->maxCount = 1000;
    train->ladle = ladle;

    engine::GameObject* object = scene.CreateObject("Selling Station");
    object->SetActive(false);
    object->transform().SetPosition(stations_test::kBuildingAt);
    station = object->AddComponent<game::ResourcesSellingStation>();
    station->train = train;
    engine::GameObject* point = scene.CreateObject("Collect Point", &object->transform());
    point->transform().SetLocalPosition({2.f, 3.75f, 0.f});
    collectPoint = &point->transform();
    station->_collectPoint = collectPoint;
    object->SetActive(true);
    Frame();  // Start
  }

  float money() const { return inventory->GetAmount(game::ResourceType::Gold); }
  int drops() const {
    return static_cast<int>(std::count_if(analytics.calls.begin(), analytics.calls.end(), [](const auto& call) {
      return call.name == game::AnalyticsEvents::kResourcesDrop;
    }));
  }

  // Puts `count` wood parts of `value` into the hold; with `land`, steps until they have landed.
  std::vector<game::ResourceCollectable*> Load(int count, float value = 1.f, bool land = true) {
    std::vector<game::ResourceCollectable*> parts;
    for (int i = 0; i < count; ++i) {
      game::ResourceCollectable* part = pool->GetItem();
      part->SetType(game::ResourceType::Wood, 0, value);
      part->transform().SetPosition(train->transform().position());
      ladle->TakeResource(part);
      parts.push_back(part);
    }
    for (int i = 0; i < 30 && land && ladle->flyingCount() > 0; ++i) Frame();
    return parts;
  }
  void Arrive() { StationsScene::Place(*standIn, 0.f); }
  // Steps until the grinder's count changes; the frames it took.
  int UntilCountChanges(int limit = 600) {
    const int before = station->currentCount();
    int frames = 0;
    while (station->currentCount() == before && frames < limit) {
      Frame();
      ++frames;
    }
    return frames;
  }
};

TEST(SellingStation, TheSweepEmptiesTheHoldAndCreditsEveryPartInItsFrame) {
  SellingScene s;
  s.Load(7, 2.5f);
  ASSERT_EQ(s.ladle->activeResourcesAmount(), 7);
  s.Arrive();
  s.Frame();
  EXPECT_FLOAT_EQ(s.money(), 17.5f);
  EXPECT_EQ(s.ladle->activeResourcesAmount(), 0);
  EXPECT_TRUE(s.ladle->isSelling);
  EXPECT_EQ(s.station->currentCount(), 7);
  EXPECT_EQ(s.station->flights().size(), 7u);
  EXPECT_TRUE(s.station->resourcesInGrinder().empty());  // no part has reached the grinder yet
}

TEST(SellingStation, SevenPartsGoInBatchesOfThreeThreeAndOneWithGrowingDelays) {
  SellingScene s;
  const std::vector<game::ResourceCollectable*> parts = s.Load(7);
  s.Arrive();
  s.Frame();
  const auto& flights = s.station->flights();
  ASSERT_EQ(flights.size(), 7u);
  const float delays[] = {0.f, 0.f, 0.f, 0.02f, 0.02f, 0.02f, 0.04f};
  for (std::size_t i = 0; i < 7; ++i) {
    EXPECT_NEAR(flights[i].additionalTime, delays[i], 1e-6f) << "part " << i;
    EXPECT_EQ(flights[i].index, static_cast<int>(i));
    EXPECT_EQ(flights[i].part, parts[6 - i]);  // the last landed part goes first
    EXPECT_EQ(flights[i].part->transform().parent(), s.collectPoint);
  }
  EXPECT_NEAR(s.station->collectDelay(), 0.06f, 1e-6f);
  // The first batch sets off at the next physics step; the later ones wait half their delay, and
  // then fly longer by their delay.
  s.Frame(engine::Time::kPhysicsStep);
  EXPECT_GT(flights[0].t, 0.f);
  EXPECT_FLOAT_EQ(flights[3].t, 0.f);
  EXPECT_FLOAT_EQ(flights[6].t, 0.f);
  s.Frame(engine::Time::kPhysicsStep);
  EXPECT_NEAR(flights[3].t, 0.02f / 0.82f, 1e-5f);
  EXPECT_NEAR(flights[6].t, 0.02f / 0.84f, 1e-5f);
}

TEST(SellingStation, PartsStillFlyingIntoTheHoldAreSweptInTheNextFrame) {
  SellingScene s;
  s.Load(3);
  s.Load(2, 1.f, /*land=*/false);
  ASSERT_EQ(s.ladle->flyingCount(), 2);
  s.Arrive();
  s.Frame();
  EXPECT_FLOAT_EQ(s.money(), 3.f);
  EXPECT_EQ(s.station->currentCount(), 3);
  s.Frame();
  EXPECT_FLOAT_EQ(s.money(), 5.f);
  EXPECT_EQ(s.station->currentCount(), 5);
  // While selling, a part that enters the hold drops straight in and is sold in the next frame.
  s.Load(1, 4.f, /*land=*/false);
  s.Frame();
  EXPECT_FLOAT_EQ(s.money(), 9.f);
}

TEST(SellingStation, TheFirstSweepReportsAndLaterOnesOnlyOnceTheirBatchesHaveUsedTheBudget) {
  struct Case {
    std::vector<int> sweeps;  // parts per sweep, one sweep per frame
    std::vector<int> drops;   // resources_drop reports after each
  };
  // A batch counts one frame (1/60 s) off the half-second budget: thirty batches use it up.
  const Case cases[] = {
      {{1, 1, 1}, {1, 1, 1}},
      {{1, 87, 3}, {1, 1, 2}},     // 29 batches leave a sliver of the budget; the next one reports
      {{1, 90, 3}, {1, 2, 2}},     // 30 batches use it all
  };
  for (const Case& c : cases) {
    SellingScene s;
    s.Arrive();
    for (std::size_t i = 0; i < c.sweeps.size(); ++i) {
      s.Load(c.sweeps[i]);
      s.Frame();
      EXPECT_EQ(s.drops(), c.drops[i]) << "sweep " << i << " of " << c.sweeps[i];
    }
  }
}

TEST(SellingStation, TheFirstSaleOffersTheAdvertisementsTheirChance) {
  for (const bool sale : {true, false}) {
    engine::FakeAdvertising advertising;  // outlives the scene, which unhooks the controller from it
    engine::LogCapture log;
    SellingScene s;
    s.scene.Provide<engine::IAdvertising>(&advertising);
    engine::GameObject* object = s.scene.CreateObject("ADS");
    object->SetActive(false);
    game::AdsConfig config;
    config.sdkKey = "k3y-0f_the-acc0unt-kept-out-0f-l0gs-0123456789-abcdefghijklmnopqrstuvwxyzABCDEFGHIJ_-";
    config.adUnitId = "0123456789abcdef";
    auto* ads = object->AddComponent<game::ADS>(config);
    ads->adShowFrequency = 0.05f;  // the timer is out after a few frames
    ads->trackExpands = [] { return 10; };
    object->SetActive(true);
    s.Frames(6);
    s.Load(4);
    if (sale) s.Arrive();
    s.Frame();
    EXPECT_EQ(ads->isShowingAd(), sale);
    EXPECT_EQ(std::count(log.lines().begin(), log.lines().end(), "Showing Add in 2 sec"), sale ? 1 : 0);
  }
}

TEST(SellingStation, TheTrainLeavingEndsTheSaleButNotTheBounces) {
  SellingScene s;
  s.Load(20);
  s.Arrive();
  s.Frame();
  ASSERT_TRUE(s.ladle->isSelling);
  StationsScene::Away(*s.standIn);
  s.Frame();
  EXPECT_FALSE(s.ladle->isSelling);
  for (int i = 0; i < 600 && s.station->currentCount() > 0; ++i) s.Frame();
  EXPECT_EQ(s.station->currentCount(), 0);
  EXPECT_TRUE(s.station->resourcesInGrinder().empty());
}

TEST(SellingStation, PartsLandOnTheirSlotsAndRestOneLayerAboveThem) {
  SellingScene s;
  EXPECT_NEAR(s.station->centerOffset().x, -0.6f, 1e-6f);
  EXPECT_NEAR(s.station->centerOffset().y, -2.f, 1e-6f);
  EXPECT_NEAR(s.station->centerOffset().z, -0.4f, 1e-6f);
  const glm::vec3 first = s.station->GetLocalPointForCollect(0);
  EXPECT_NEAR(first.y, -2.4f, 1e-6f);
  const glm::vec3 thirteenth = s.station->GetLocalPointForCollect(13);  // second layer, second slot
  EXPECT_NEAR(thirteenth.x, -0.2f, 1e-6f);
  EXPECT_NEAR(thirteenth.y, -2.f, 1e-6f);
  EXPECT_NEAR(thirteenth.z, -0.4f, 1e-6f);
  EXPECT_NEAR(s.station->GetLocalPoint(0).y, first.y + 0.4f, 1e-6f);  // at rest

  s.Load(13);
  s.Arrive();
  s.Frame();
  for (int i = 0; i < 120 && !s.station->flights().empty(); ++i) s.Frame();
  ASSERT_EQ(s.station->resourcesInGrinder().size(), 13u);
  for (int i = 0; i < 13; ++i) {
    const glm::vec3 at = s.station->resourcesInGrinder()[static_cast<std::size_t>(i)]->transform().localPosition();
    const glm::vec3 slot = s.station->GetLocalPointForCollect(i);
    EXPECT_NEAR(at.x, slot.x, 1e-5f) << i;
    EXPECT_NEAR(at.z, slot.z, 1e-5f) << i;
  }
}

TEST(SellingStation, EveryHundredPartsInTheGrinderAddALayerToEachBounce) {
  struct Case {
    int parts;
    int layers;
    float sink;  // how far the collect point goes down during the bounce
  };
  const Case cases[] = {{99, 1, -0.4f}, {100, 2, -0.8f}, {150, 2, -0.8f}};
  for (const Case& c : cases) {
    SellingScene s;
    s.Load(c.parts);
    s.Arrive();
    s.Frame();
    StationsScene::Away(*s.standIn);
    ASSERT_EQ(s.station->currentCount(), c.parts);
    s.UntilCountChanges();
    EXPECT_EQ(s.station->layersPerDestroy(), c.layers) << c.parts;
    EXPECT_NEAR(s.station->yDestroyJump(), c.sink, 1e-6f) << c.parts;
    EXPECT_EQ(s.station->currentCount(), c.parts - 12 * c.layers) << c.parts;
  }
}

TEST(SellingStation, TheBatchDelayFallsBackOnlyAtABounceCheckWithNothingInFlight) {
  SellingScene s;
  s.Load(7);
  s.Arrive();
  s.Frame();
  ASSERT_NEAR(s.station->collectDelay(), 0.06f, 1e-6f);
  // The parts fly for 0.8 s and more; the bounce checks come every second from 0.2 s on.
  for (int i = 0; i < 30; ++i) s.Frame();  // a check has passed with parts in flight
  EXPECT_FALSE(s.station->flights().empty());
  EXPECT_NEAR(s.station->collectDelay(), 0.06f, 1e-6f);
  for (int i = 0; i < 120 && s.station->collectDelay() > 0.f; ++i) s.Frame();
  EXPECT_TRUE(s.station->flights().empty());
  EXPECT_FLOAT_EQ(s.station->collectDelay(), 0.f);
}

}  // namespace
