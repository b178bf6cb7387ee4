// The two buttons that never lock: the merge button (its growing price, its look without a pair to
// merge) and the wagon button (the wagon limit, the price past its table, the refresh from the
// merge button's cost, and its BuyWagon counter and spawn level).

#include <gtest/gtest.h>

#include <limits>

#include <fmt/format.h>

#include <string>
#include <vector>

#include "game/common/UpgradeKinds.h"
#include "game/menu/BuyWagon.h"
#include "game/menu/MergeMenuButton.h"
#include "game/menu/UpgradesSpritesController.h"
#include "game/menu/WagonMenuBuyButton.h"
#include "game/train/Wagon.h"
#include "menu/MenuScene.h"
#include "platform/ui/Button.h"

namespace {

using game::UpgradeKinds;
using game::UpgradesConfig;
using menu_test::MenuScene;

game::MergeMenuButton& Merge(MenuScene& s) {
  return static_cast<game::MergeMenuButton&>(s.button(UpgradeKinds::kMerge));
}
game::WagonMenuBuyButton& WagonButton(MenuScene& s) {
  return static_cast<game::WagonMenuBuyButton&>(s.button(UpgradeKinds::kWagon));
}

// The test table holds the single price 100, which is charged as it stands at level 1. From level
// 2 on the price is 1.2 × 100 × (level − 1), so level 2 costs 120 and level 5 costs 1.2 × 100 × 4
// = 480. SetLevel alone must also bring currentCost and the panel text up to date.
TEST(MergeMenuButton, PriceGrowsWithTheMergesBought) {
  MenuScene s;
  game::MergeMenuButton& merge = Merge(s);
  const int expected[] = {100, 120, 240, 360, 480};
  for (int level = 1; level <= 5; ++level) {
    merge.SetLevel(level);
    EXPECT_EQ(merge.GetCost(0), expected[level - 1]) << "level " << level;
    EXPECT_EQ(merge.currentCost, expected[level - 1]) << "level " << level;
    EXPECT_EQ(MenuScene::PriceText(merge), std::to_string(expected[level - 1])) << "level " << level;
  }
}

TEST(MergeMenuButton, RoundsTheScaledPriceHalvesToEven) {
  UpgradesConfig config = menu_test::TestConfig();
  config.buttons[UpgradeKinds::kMerge].info.priceList[0].values = {5};
  MenuScene s(config);
  game::MergeMenuButton& merge = Merge(s);
  merge._costPerLevelMultiplier = 0.5f;
  struct Case {
    int level, cost;
  };
  // 0.5 × 5 × (level − 1): 2.5 → 2, 7.5 → 8, 12.5 → 12.
  for (const Case& c : {Case{2, 2}, Case{4, 8}, Case{6, 12}}) {
    merge.SetLevel(c.level);
    EXPECT_EQ(merge.GetCost(0), c.cost) << "level " << c.level;
  }
}

// Levels a save or a long game can bring: the price and the level never wrap around an int32 (the
// sanitizers stop the test at the first signed overflow), the price stops at the tables' cap.
TEST(MergeMenuButton, HugeLevelsAndBasesNeverOverflowThePriceOrTheLevel) {
  struct Case {
    std::int32_t base, level, cost, levelAfter;
  };
  const Case cases[] = {
      {100, 2, 120, 2},
      {100, std::numeric_limits<std::int32_t>::max(), 1199880, UpgradesConfig::kMaxLevels},  // 1.2 × 100 × 9999
      {UpgradesConfig::kMaxCost, 3, UpgradesConfig::kMaxCost, 3},
      {UpgradesConfig::kMaxCost, UpgradesConfig::kMaxLevels, UpgradesConfig::kMaxCost, UpgradesConfig::kMaxLevels},
  };
  for (const Case& c : cases) {
    UpgradesConfig config = menu_test::TestConfig();
    config.buttons[UpgradeKinds::kMerge].info.priceList[0].values = {c.base};
    MenuScene s(config);
    game::MergeMenuButton& merge = Merge(s);
    merge.SetLevel(c.level);
    const std::string what = fmt::format("base {} level {}", c.base, c.level);
    EXPECT_EQ(merge.CurrentLevel(), c.levelAfter) << what;
    EXPECT_EQ(merge.GetCost(0), c.cost) << what;
    merge.IncreaseLevel();  // at the last counted level it stays there
    EXPECT_LE(merge.CurrentLevel(), UpgradesConfig::kMaxLevels) << what;
    EXPECT_GE(merge.GetCost(0), 0) << what;
  }
}

TEST(MergeMenuButton, WithoutAPairItLooksInactiveButKeepsTheNormalPriceColour) {
  struct Case {
    std::vector<int> levels;
    bool canMerge;
  };
  const Case cases[] = {
      {{}, false}, {{1}, false}, {{1, 2}, false}, {{1, 2, 1}, true}, {{12, 12}, false} /* the highest level */,
  };
  // 1000 covers the first merge price of 100, so the wagons alone decide each case. The money is
  // set before the wagons are added, so the button has to reflect wagons that arrive after the
  // last money change. In {1, 2, 1} the two equal wagons are not neighbours and still count as a
  // pair.
  for (const Case& c : cases) {
    MenuScene scene;
    scene.SetMoney(1000);
    for (int level : c.levels) scene.AddWagon(level);
    game::MergeMenuButton& button = Merge(scene);
    const std::string what = std::to_string(c.levels.size()) + " wagons";
    EXPECT_EQ(button.interactable(), c.canMerge) << what;
    // The overlay is active while the button is available and hidden while it is not, the reverse
    // of what its name may suggest.
    EXPECT_EQ(button._overlay->ObjectActive(), c.canMerge) << what;
    EXPECT_FALSE(MenuScene::Red(button)) << what << ": the money is there";
  }
}

TEST(MergeMenuButton, AMergeSpendsThePriceAndMergesThePair) {
  MenuScene s;
  game::Wagon* first = s.AddWagon(1);
  game::Wagon* second = s.AddWagon(1);
  game::MergeMenuButton& merge = Merge(s);
  s.SetMoney(150);
  ASSERT_TRUE(merge.interactable());
  // No frame runs between the press and the checks, so the level, the payment and the new price
  // must all be in place when Click returns: 150 − 100 leaves 50, and level 2 asks 120.
  merge.button->Click();
  EXPECT_EQ(first->currentLevel(), 2);
  EXPECT_FALSE(second->CanWork) << "the partner shrinks away";
  EXPECT_EQ(s.money(), 50.f);
  EXPECT_EQ(merge.CurrentLevel(), 2);
  EXPECT_EQ(MenuScene::PriceText(merge), "120");
  EXPECT_FALSE(merge.interactable()) << "no pair left";
  // This press is refused on two counts, since there is no pair and 50 is less than 120.
  merge.button->Click();
  EXPECT_EQ(s.money(), 50.f);
}

TEST(WagonMenuBuyButton, IsInactiveAtTheWagonLimitEvenWithTheMoney) {
  MenuScene s;
  s.train->maxWagons = 2;
  game::WagonMenuBuyButton& wagon = WagonButton(s);
  s.SetMoney(1000);
  s.AddWagon(1);
  EXPECT_TRUE(wagon.interactable());
  s.AddWagon(1);  // the count event re-evaluates the button
  EXPECT_FALSE(wagon.interactable());
  EXPECT_FALSE(wagon._overlay->ObjectActive());
  EXPECT_FALSE(MenuScene::Red(wagon)) << "the money is there";
  wagon.button->Click();
  EXPECT_EQ(s.train->wagons.size(), 2u);
  EXPECT_EQ(s.money(), 1000.f);
}

TEST(WagonMenuBuyButton, BuysAWagonOfTheSpawnLevelAndShowsNoLevel) {
  MenuScene s;
  game::WagonMenuBuyButton& wagon = WagonButton(s);
  const std::string levelText = MenuScene::LevelText(wagon);
  s.SetMoney(25);
  // The first wagon costs 10, so 25 drops to 15. Both the button's level and the BuyWagon counter
  // start at 1 and therefore read 2 after one purchase.
  wagon.button->Click();
  ASSERT_EQ(s.train->wagons.size(), 1u);
  EXPECT_EQ(s.train->wagons[0]->currentLevel(), 1);
  EXPECT_EQ(s.money(), 15.f);
  EXPECT_EQ(wagon.CurrentLevel(), 2);
  EXPECT_EQ(wagon._buyWagon->_wagonsBought, 2);
  EXPECT_EQ(MenuScene::PriceText(wagon), "20");
  EXPECT_EQ(MenuScene::LevelText(wagon), levelText) << "no level line";
  EXPECT_FALSE(wagon.interactable()) << "15 left, the next costs 20";
}

TEST(WagonMenuBuyButton, PastItsTableItKeepsChargingTheLastEntry) {
  MenuScene s;
  game::WagonMenuBuyButton& wagon = WagonButton(s);
  struct Case {
    int level, cost;
  };
  // The table is {10, 20, 30}, so level 3 reads its last entry and levels 4 and 50 stay on it.
  for (const Case& c : {Case{1, 10}, Case{3, 30}, Case{4, 30}, Case{50, 30}}) {
    wagon.SetLevel(c.level);
    EXPECT_EQ(wagon.GetCost(0), c.cost) << "level " << c.level;
    EXPECT_EQ(MenuScene::PriceText(wagon), std::to_string(c.cost)) << "level " << c.level;
  }
  // The button is still at level 50 here. Money equal to the price is enough, and having run past
  // the table does not count as the maximum level.
  s.SetMoney(30);
  wagon.button->Click();
  EXPECT_EQ(s.money(), 0.f);
  EXPECT_FALSE(wagon.IsMaxLevel());
}

TEST(WagonMenuBuyButton, EveryMergeCostRefreshesItsPrices) {
  MenuScene s;
  game::WagonMenuBuyButton& wagon = WagonButton(s);
  game::MergeMenuButton& merge = Merge(s);
  game::PricePanel* panel = wagon.pricePanels().at(0);
  ASSERT_EQ(panel->priceText()->text, "10");
  auto& table = wagon.buttonInfo.priceList[0].values;
  table[0] = 15;  // a price the panel has not been told about
  EXPECT_EQ(panel->priceText()->text, "10");
  merge.GetCost(0);
  EXPECT_EQ(panel->priceText()->text, "15");
  table[0] = 1500;
  s.SetMoney(5);  // the money change makes the merge button ask its cost again
  EXPECT_EQ(panel->priceText()->text, "1.5K");
}

TEST(BuyWagon, RestoringTheWagonButtonRebuildsTheCounterWithoutAWagon) {
  struct Case {
    int level, spawnLevel, bought, afterPurchase;
  };
  // The test factory's wagons go up to level 12; a configuration with 3 shows the clamp, which the
  // wagon bought gets before it is made (never a level the configuration has no tables for).
  const Case cases[] = {{1, 1, 1, 1}, {63, 1, 1, 2}, {64, 2, 2, 2}, {200, 4, 3, 3}};
  for (const Case& c : cases) {
    MenuScene s;
    s.config.maxLevel = 3;
    game::WagonMenuBuyButton& wagon = WagonButton(s);
    wagon.SetLevel(c.level);
    const std::string what = "level " + std::to_string(c.level);
    EXPECT_EQ(wagon._buyWagon->_wagonsBought, c.level) << what;
    EXPECT_EQ(wagon._buyWagon->spawnLevel, c.spawnLevel) << what << ": no clamp at load";
    EXPECT_TRUE(s.train->wagons.empty()) << what;
    s.SetMoney(1000);
    wagon.button->Click();
    ASSERT_EQ(s.train->wagons.size(), 1u) << what;
    EXPECT_EQ(s.train->wagons[0]->currentLevel(), c.bought) << what;
    EXPECT_EQ(wagon._buyWagon->spawnLevel, c.afterPurchase) << what;
  }
}

}  // namespace
