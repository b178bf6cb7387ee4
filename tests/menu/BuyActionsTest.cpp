// The buy actions on their own: what each does to the train, its hold and the wagon configuration
// for the level it is given.

#include <gtest/gtest.h>

#include <vector>

#include "game/common/UpgradeKinds.h"
#include "game/menu/UpgradeMaxCapacity.h"
#include "game/menu/UpgradeMaxWagons.h"
#include "game/menu/UpgradeSpeed.h"
#include "game/menu/WagonsUpgradeAction.h"
#include "game/services/ADS.h"
#include "menu/MenuScene.h"
#include "platform/services/FakeAdvertising.h"
#include "platform/ui/Button.h"

namespace {

using menu_test::MenuScene;

// Creates an action of type T on its own object and gives it a value table. The table's first
// field is one more than the number of entries, so three entries give 4. Braced initialisers are
// evaluated left to right, so the size is read before the vector is handed over.
template <class T>
T* Make(MenuScene& s, std::vector<float> values) {
  auto* action = s.scene.CreateObject("Action")->AddComponent<T>();
  action->values = {static_cast<std::int32_t>(values.size()) + 1, std::move(values)};
  return action;
}

TEST(BuyActions, SpeedAddsTheEntryOfEachLevelBought) {
  MenuScene s;
  auto* speed = Make<game::UpgradeSpeed>(s, {0.5f, 0.75f, 2.f});
  EXPECT_EQ(speed->train, s.train) << "found at creation";
  const float start = s.train->maxSpeed;
  // Levels count from one: Buy(1) adds the first entry and Buy(2) the second, 1.25 in all, and the
  // third entry stays unused.
  speed->Buy(1);
  speed->Buy(2);
  EXPECT_FLOAT_EQ(s.train->maxSpeed, start + 0.5f + 0.75f);
}

TEST(BuyActions, CapacitySetsTheEntryOfTheLevelTruncated) {
  MenuScene s;
  auto* capacity = Make<game::UpgradeMaxCapacity>(s, {20.f, 30.f, 45.9f});
  std::vector<int> announced;
  s.ladle->OnMaxCapacityChange.Subscribe([&](int value) { announced.push_back(value); });
  // The highest level goes first, so the later Buy(1) has to lower the capacity from 45 to 20;
  // adding would give 65.
  capacity->Buy(3);
  EXPECT_EQ(s.ladle->maxCount, 45);
  capacity->Buy(1);
  EXPECT_EQ(s.ladle->maxCount, 20) << "a new capacity, not an increment";
  EXPECT_EQ(announced, (std::vector<int>{45, 20}));
}

TEST(BuyActions, MaxWagonsAddsTheTruncatedEntryAndAnnouncesTheLimit) {
  MenuScene s;
  auto* wagons = Make<game::UpgradeMaxWagons>(s, {1.9f, 3.f});
  std::vector<int> announced;
  s.train->maxWagonsCountChange.Subscribe([&](int value) { announced.push_back(value); });
  const int start = s.train->maxWagons;
  wagons->Buy(1);
  wagons->Buy(2);
  EXPECT_EQ(s.train->maxWagons, start + 1 + 3);
  // Listeners get the new limit, not the increment: 1.9 counts as 1, then 3 more makes start + 4.
  EXPECT_EQ(announced, (std::vector<int>{start + 1, start + 4}));
}

TEST(BuyActions, WagonsUpgradeRaisesTheStationLevelPastTheLevelBought) {
  MenuScene s;
  auto* upgrade = s.scene.CreateObject("Action")->AddComponent<game::WagonsUpgradeAction>();
  upgrade->levelsConfig = &s.config;
  // Level 4 straight after level 1 must give 5; a plain increment would stop at 3.
  for (int level : {1, 4}) {
    upgrade->Buy(level);
    EXPECT_EQ(s.config.currentLevel, level + 1);
  }
}

TEST(BuyActions, APurchaseOffersTheUpgradeAdvertisementChance) {
  engine::FakeAdvertising advertising;  // outlives the scene, whose ADS lets go of it at the end
  MenuScene s;
  s.scene.Provide<engine::IAdvertising>(&advertising);
  auto* ads = s.scene.CreateObject("ADS")->AddComponent<game::ADS>();
  ads->trackExpands = [] { return 5; };
  // 610 frames of 0.1 s make 61 s.
  s.Frames(610, 0.1f);  // past the first minute, when the first chance may be taken
  s.SetMoney(1000);
  game::MenuBuyButton& speed = s.button(game::UpgradeKinds::kSpeed);
  // Takes the balance back to zero, so this click cannot pay; the later one differs only in having
  // 1000 to spend.
  s.inventory->MinusResources(menu_test::kMoney, 1000.f);
  speed.button->Click();  // refused: no chance offered
  EXPECT_FALSE(ads->isShowingAd());
  s.SetMoney(1000);
  speed.button->Click();
  EXPECT_TRUE(ads->isShowingAd());
}

}  // namespace
