// The purchase stations: payment in parts of a hundredth of the price, one per physics step while
// a slow train stands there, the rounding of raised prices, payment in a cycling resource, and the
// goods of each kind: top speed with its shrinking increments, the wagon limit, the wagons' level
// and a building that replaces its station.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/stations/BuildingSellingStation.h"
#include "game/stations/SellingStation.h"
#include "game/stations/TrainMaxWagonsUpgradeStation.h"
#include "game/stations/TrainSpeedUpgradeStation.h"
#include "game/stations/WagonsUpgrade.h"
#include "platform/core/Time.h"
#include "platform/render/WorldText.h"
#include "platform/spline/SplinePositioner.h"
#include "stations/StationsScene.h"

namespace {

using stations_test::StationsScene;

constexpr float kStep = engine::Time::kPhysicsStep;  // frames of one physics step each

// Counts its purchases and changes nothing else.
class CountingStation : public game::SellingStation {
 public:
  int bought = 0;

 protected:
  void Buy() override { ++bought; }
};

struct PurchaseScene : StationsScene {
  void Step(int count = 1) { Frames(count, kStep); }
  float money() const { return inventory->GetAmount(game::ResourceType::Gold); }
  void Give(float amount, game::ResourceType type = game::ResourceType::Gold) { inventory->AddResource(type, amount); }

  // With the default delay of 0 the first step at the station already pays, so step counts in the
  // tests equal payment counts.
  template <class T>
  T* Station(int cost, float modifier = 1.5f, float delay = 0.f) {
    engine::GameObject* object = scene.CreateObject("Purchase");
    object->SetActive(false);
    object->transform().SetPosition(stations_test::kBuildingAt);
    T* station = object->AddComponent<T>();
    station->train = train;
    station->delayToInteract = delay;
    station->cost = cost;
    station->costIncreaseModifier = modifier;
    station->costText = scene.CreateObject("Cost", &object->transform())->AddComponent<engine::WorldText>();
    object->SetActive(true);
    Frame();  // Start
    return station;
  }
};

TEST(PurchaseStation, AfterAPurchaseAPriceIsPaidInHundredthsAndTheLastPartIsWhole) {
  struct Case {
    int cost;       // the price after a purchase
    int part;       // paid per step
    int steps;      // paying steps up to the purchase
    float paid;     // money spent in all
  };
  const Case cases[] = {
      {250, 2, 125, 250.f},
      {1055, 10, 106, 1060.f},  // after 105 parts 5 remain, raised to a whole part of 10
      {150, 1, 150, 150.f},     // below 200: one step per unit of price
  };
  for (const Case& c : cases) {
    PurchaseScene s;
    auto* station = s.Station<CountingStation>(c.cost);
    // Without this call the part would keep its initial value instead of being derived from the
    // price: 250 / 100 gives 2 in whole numbers, and 250 / 2 makes 125 steps.
    station->ResetCostLeft();  // as a purchase leaves it
    EXPECT_EQ(station->paymentPart, c.part) << c.cost;
    s.Give(5000.f);
    StationsScene::Place(*s.standIn, 0.f);
    int steps = 0;
    // Stops at the first purchase, so the money counted below belongs to one price alone. The
    // limit, far above the longest case of 150 steps, ends the loop if no purchase comes.
    while (station->bought == 0 && steps < 2000) {
      s.Step();
      ++steps;
    }
    EXPECT_EQ(station->bought, 1) << c.cost;
    EXPECT_EQ(steps, c.steps) << c.cost;
    EXPECT_FLOAT_EQ(5000.f - s.money(), c.paid) << c.cost;
  }
}

TEST(PurchaseStation, TheLabelShowsWhatIsLeftAndPartialPaymentsStayWhileTheTrainIsAway) {
  PurchaseScene s;
  auto* station = s.Station<CountingStation>(40);
  station->paymentPart = 4;  // the scene's part, used until the first purchase
  EXPECT_EQ(station->costText->text, "40");
  s.Give(12.f);
  StationsScene::Place(*s.standIn, 0.f);
  // 12 gold covers three parts of 4, which brings 40 down to 28.
  s.Step(5);  // three parts, then the money is short: those steps pay nothing
  EXPECT_EQ(station->costLeft(), 28);
  EXPECT_EQ(station->costText->text, "28");
  EXPECT_FLOAT_EQ(s.money(), 0.f);
  StationsScene::Away(*s.standIn);
  s.Give(100.f);
  // There is money again, so only the train's absence can hold the price at 28.
  s.Step(10);
  EXPECT_EQ(station->costLeft(), 28);
  StationsScene::Place(*s.standIn, 0.f);
  // 28 left in parts of 4 takes exactly seven steps, and 100 - 28 leaves 72 gold.
  s.Step(7);
  EXPECT_EQ(station->bought, 1);
  EXPECT_FLOAT_EQ(s.money(), 72.f);
}

TEST(PurchaseStation, AFastTrainPaysNothingAndLeavesThePresenceCountdownAlone) {
  PurchaseScene s;
  auto* station = s.Station<CountingStation>(40, 1.5f, 0.1f);
  s.Give(100.f);
  s.Speed();
  s.Hold(true);
  StationsScene::Place(*s.standIn, 0.f);
  s.Step(20);
  EXPECT_EQ(station->costLeft(), 40);
  EXPECT_FLOAT_EQ(station->interactCountdown(), 0.1f);
}

TEST(PurchaseStation, RaisedPricesRoundToTheNearestWithHalvesToEven) {
  struct Case {
    float modifier;
    int cost;
    int raised;
  };
  // The halves go both ways: 7.5 up to 8, but 10.5 down to 10 and 4.5 down to 4. Rounding halves
  // up would give 11 and 5. The last three products are whole or nearly so and must not drift.
  const Case cases[] = {{1.5f, 5, 8}, {1.5f, 7, 10}, {1.5f, 3, 4}, {1.5f, 4, 6}, {2.f, 100, 200}, {1.1f, 10, 11}};
  for (const Case& c : cases) {
    PurchaseScene s;
    auto* station = s.Station<CountingStation>(c.cost, c.modifier);
    station->IncreaseCost();
    EXPECT_EQ(station->cost, c.raised) << c.modifier << " x " << c.cost;
  }
}

TEST(PurchaseStation, APriceNeverRunsPastTheCap) {
  PurchaseScene s;
  // The product, 90 billion, does not fit a 32-bit int, so the limit has to apply before the price
  // is stored as one.
  auto* station = s.Station<CountingStation>(900'000'000, 100.f);
  station->IncreaseCost();
  EXPECT_EQ(station->cost, game::SellingStation::kMaxCost);
}

TEST(PurchaseStation, WithAnyResourceTheTypeTriedAdvancesEveryStepAlsoAfterARefusal) {
  PurchaseScene s;
  auto* station = s.Station<CountingStation>(100);
  station->anyResource = true;
  s.Give(1000.f, game::ResourceType::Rock);  // only rock pays: type 2 of every five
  const float rock = s.inventory->GetAmount(game::ResourceType::Rock);
  StationsScene::Place(*s.standIn, 0.f);
  // The index runs from 0 to 9 over these steps, and modulo five only 2 and 7 select rock. Two
  // payments of 1 bring 100 down to 98, and the index itself is not wrapped.
  s.Step(10);
  EXPECT_EQ(station->currentResourceIndex, 10);
  EXPECT_EQ(station->costLeft(), 98);
  EXPECT_FLOAT_EQ(rock - s.inventory->GetAmount(game::ResourceType::Rock), 2.f);
  EXPECT_FLOAT_EQ(s.money(), 0.f);
}

TEST(TrainSpeedUpgradeStation, TheIncrementHalvesFromTheTenthPurchaseOn) {
  PurchaseScene s;
  // A price of 1 with a modifier of 1 stays at 1, so each paying step is a purchase and 100 gold
  // is ample for twelve.
  auto* station = s.Station<game::TrainSpeedUpgradeStation>(1, 1.f);
  s.Give(100.f);
  StationsScene::Place(*s.standIn, 0.f);
  std::vector<float> added;
  float speed = s.train->maxSpeed;
  for (int i = 0; i < 200 && added.size() < 12; ++i) {
    s.Step();
    if (s.train->maxSpeed != speed) {
      // The increment is recovered by subtracting two floats, hence the tolerance in the
      // comparison below.
      added.push_back(s.train->maxSpeed - speed);
      speed = s.train->maxSpeed;
    }
  }
  const std::vector<float> expected{1.4f, 1.4f, 1.4f, 1.4f, 1.4f, 1.4f, 1.4f, 1.4f, 1.4f, 0.7f, 0.35f, 0.175f};
  ASSERT_EQ(added.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(added[i], expected[i], 1e-4f) << "purchase " << i + 1;
  // Twelve purchases end at level 13, as the level counts from 1.
  EXPECT_EQ(station->currentLvl, 13);
}

TEST(TrainMaxWagonsUpgradeStation, APurchaseRaisesTheWagonLimitAndThePrice) {
  PurchaseScene s;
  auto* station = s.Station<game::TrainMaxWagonsUpgradeStation>(2, 2.f);
  station->valueToAdd = 2;
  std::vector<int> raised;
  // Subscribed before the purchase, so the list shows both the value sent and that it was sent
  // once.
  s.train->maxWagonsCountChange.Subscribe([&raised](int count) { raised.push_back(count); });
  const int limit = s.train->maxWagons;
  // Just the price: two steps spend it, and the other two find no money, so the new price of 4 is
  // still whole when checked.
  s.Give(2.f);
  StationsScene::Place(*s.standIn, 0.f);
  s.Step(4);
  EXPECT_EQ(s.train->maxWagons, limit + 2);
  EXPECT_EQ(raised, std::vector<int>{limit + 2});
  EXPECT_EQ(station->cost, 4);
  EXPECT_EQ(station->costLeft(), 4);
  EXPECT_EQ(station->costText->text, "4");
}

TEST(WagonsUpgrade, TheFirstPriceIsRaisedAtStartAndAPurchaseRaisesTheWagonsLevel) {
  PurchaseScene s;
  s.config.maxLevel = 3;
  s.config.currentLevel = 2;
  engine::GameObject* object = s.scene.CreateObject("Wagons Upgrade");
  object->SetActive(false);
  object->transform().SetPosition(stations_test::kBuildingAt);
  auto* station = object->AddComponent<game::WagonsUpgrade>();
  station->train = s.train;
  station->cost = 10;
  // Set before activation like the other fields, which is why this station is built by hand: the
  // shared helper activates its station before returning it.
  station->levelsConfig = &s.config;
  object->SetActive(true);
  s.Frame();
  // Start has already applied the default modifier: 10 x 1.5 = 15.
  EXPECT_EQ(station->cost, 15);
  EXPECT_EQ(station->costLeft(), 15);
  s.Give(100.f);
  StationsScene::Place(*s.standIn, 0.f);
  // Prices this low are paid 1 per step, so 15 steps buy the first level with none to spare, and
  // the 22 further down buy the next.
  s.Step(15);
  EXPECT_EQ(station->currentLvl, 2);
  EXPECT_EQ(s.config.currentLevel, 3);
  EXPECT_EQ(station->cost, 22);  // 22.5 to the even 22
  s.Step(22);
  EXPECT_EQ(station->currentLvl, 3);
  // The second purchase still raises the station's own level, while the wagons' level stays at its
  // maximum of 3.
  EXPECT_EQ(s.config.currentLevel, 3);  // never past the highest level
}

TEST(BuildingSellingStation, ThePaidBuildingStandsOnTheSameTrackAtTheSameFractionAndTheStationGoes) {
  PurchaseScene s;
  s.scene.RegisterTemplate("Test Building", [](engine::Scene& scene) {
    engine::GameObject* object = scene.CreateObject("Bought");
    object->AddComponent<engine::SplinePositioner>();
    object->AddComponent<game::TrackBuilding>();
    return object;
  });
  engine::GameObject* object = s.scene.CreateObject("Plot");
  object->SetActive(false);
  object->AddComponent<engine::SplinePositioner>();
  auto* station = object->AddComponent<game::BuildingSellingStation>();
  station->train = s.train;
  station->cost = 3;
  // Must match the name the template was registered under above.
  station->SellingBuilding = "Test Building";
  object->SetActive(true);
  s.Frame();
  station->SetTrack(s.playfield.track, 0.3);
  // Kept because the purchase destroys the plot; after it, neither the object nor the station
  // pointer may be used.
  const engine::ObjectId plot = object->id();
  s.standIn->transform().SetPosition(object->transform().position());
  s.Give(10.f);
  // Three steps pay the price of 3; the fourth takes nothing more, which leaves 7 of the 10 gold.
  s.Step(4);
  EXPECT_EQ(s.scene.Find(plot), nullptr);
  engine::GameObject* bought = s.scene.FindByName("Bought");
  ASSERT_NE(bought, nullptr);
  auto* positioner = bought->GetComponent<engine::SplinePositioner>();
  EXPECT_EQ(positioner->spline(), s.playfield.spline);
  EXPECT_NEAR(positioner->fraction(), 0.3, 1e-9);
  EXPECT_EQ(bought->GetComponent<game::TrackBuilding>()->track, s.playfield.track);
  EXPECT_FLOAT_EQ(s.money(), 7.f);
}

}  // namespace

namespace {

// A save's purchases replayed at load: the station's own level, increment and price as after that
// many purchases, goods kept elsewhere in the save (the top speed) not given again, goods kept
// nowhere else (the wagon limit) given again, and the price left capped at the price.
TEST(PurchaseStation, RestoringPurchasesReplaysThemWithoutPayment) {
  struct Case {
    const char* name;
    int purchases, costLeft;
    int level, cost, left;
    float valueToAdd;
  };
  const Case speed[] = {
      {"none", 0, 0, 1, 100, 100, 1.4f},
      {"two, part paid", 2, 120, 3, 225, 120, 1.4f},
      {"ten: the increment halves", 10, 0, 11, 5772, 5772, 0.35f},
      {"more left than the price", 1, 999, 2, 150, 150, 1.4f},
      {"past the count", 1000000, 0, 10001, game::SellingStation::kMaxCost, game::SellingStation::kMaxCost, 0.f},
  };
  for (const Case& c : speed) {
    SCOPED_TRACE(c.name);
    PurchaseScene s;
    auto* station = s.Station<game::TrainSpeedUpgradeStation>(100, 1.5f);
    const float topSpeed = s.train->maxSpeed;
    station->Restore(c.purchases, c.costLeft);
    EXPECT_EQ(station->currentLvl, c.level);
    EXPECT_EQ(station->cost, c.cost);
    EXPECT_EQ(station->costLeft(), c.left);
    EXPECT_EQ(station->costText->text, std::to_string(c.left));
    EXPECT_NEAR(station->valueToAdd, c.valueToAdd, 1e-6f);
    EXPECT_EQ(s.train->maxSpeed, topSpeed);  // the save keeps the speed bought
  }

  PurchaseScene s;
  auto* wagons = s.Station<game::TrainMaxWagonsUpgradeStation>(2, 2.f);
  const int limit = s.train->maxWagons;
  wagons->Restore(3, 0);
  EXPECT_EQ(s.train->maxWagons, limit + 3);  // nothing else keeps the wagon limit
  EXPECT_EQ(wagons->cost, 16);
  EXPECT_EQ(wagons->purchases(), 3);
}

TEST(BuildingSellingStation, ARestoredPurchasePutsTheBuildingUpAgainOnce) {
  PurchaseScene s;
  int built = 0;
  s.scene.RegisterTemplate("Test Building", [&built](engine::Scene& scene) {
    ++built;
    engine::GameObject* object = scene.CreateObject("Bought");
    object->AddComponent<engine::SplinePositioner>();
    object->AddComponent<game::TrackBuilding>();
    return object;
  });
  engine::GameObject* object = s.scene.CreateObject("Plot");
  object->SetActive(false);
  object->AddComponent<engine::SplinePositioner>();
  auto* station = object->AddComponent<game::BuildingSellingStation>();
  station->cost = 3;
  station->SellingBuilding = "Test Building";
  object->SetActive(true);
  s.Frame();
  const engine::ObjectId plot = object->id();
  station->Restore(5, 0);  // a plot is bought once, whatever the save says
  s.Frame();
  EXPECT_EQ(built, 1);
  EXPECT_EQ(s.scene.Find(plot), nullptr);
}

}  // namespace
