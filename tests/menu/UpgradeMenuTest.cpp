// The menu panel: its four buttons in order, the `upgrade` event of each purchase, the tutorial's
// one-button restriction, and saving and loading the levels.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/menu/MergeMenuButton.h"
#include "game/menu/UpgradesSpritesController.h"
#include "game/menu/WagonMenuBuyButton.h"
#include "game/persistence/GameData.h"
#include "menu/MenuScene.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"

namespace {

using game::UpgradesConfig;
using menu_test::MenuScene;

// The order is a contract: saved levels are stored by position, and SetInteractableOnly takes a
// position too.
TEST(UpgradeMenu, HoldsTheFourButtonsInMenuOrder) {
  MenuScene s;
  ASSERT_EQ(s.menu()._buyButtons.size(), 4u);
  // The merge and wagon tests static_cast the buttons at these two positions, so a different order
  // would make those casts invalid.
  EXPECT_NE(dynamic_cast<game::WagonMenuBuyButton*>(&s.button(0)), nullptr);
  EXPECT_NE(dynamic_cast<game::MergeMenuButton*>(&s.button(1)), nullptr);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(s.button(i).index, i);
    EXPECT_EQ(s.button(i).train, s.train) << i;
    // The builder's parts and the menu must refer to the same button objects, or a level loaded
    // through the menu would not show on the buttons the tests press.
    EXPECT_EQ(s.menu()._buyButtons[static_cast<std::size_t>(i)], &s.button(i));
  }
  EXPECT_EQ(s.button(2).buttonInfo.title, "menu.speed");
  EXPECT_EQ(s.button(3).buttonInfo.title, "menu.capacity");
}

TEST(UpgradeMenu, EveryPurchaseSendsItsUpgradeEventAndLogsIt) {
  struct Case {
    int index;
    const char* payload;
  };
  const Case cases[] = {
      {0, R"({"upgrade":"wagon_buy"})"},
      {1, R"({"upgrade":"wagons_merge"})"},
      {2, R"({"upgrade":"speed_upgrade"})"},
      {3, R"({"upgrade":"capacity_upgrade"})"},
  };
  for (const Case& c : cases) {
    MenuScene s;
    // Two wagons of the same level give the merge button a pair; without one it would refuse the
    // press whatever the money.
    s.AddWagon(1);
    s.AddWagon(1);
    s.SetMoney(1000);
    // Forgets whatever building the scene sent, since the trace is compared as a whole: exactly
    // one event, then a flush.
    s.analytics.Clear();
    engine::LogCapture log;
    s.button(c.index).button->Click();
    EXPECT_EQ(s.analytics.Trace(), (std::vector<std::string>{std::string("json upgrade ") + c.payload, "flush"}))
        << c.index;
    EXPECT_TRUE(log.Contains(std::string("Send event : ") + c.payload)) << c.index;
  }
}

// The scene has no money and no wagons, so all four presses are refused.
TEST(UpgradeMenu, ARefusedPressSendsNothing) {
  MenuScene s;
  s.analytics.Clear();
  engine::LogCapture log;
  for (int i = 0; i < 4; ++i) s.button(i).button->Click();
  EXPECT_TRUE(s.analytics.calls.empty());
  // Other log lines are allowed; just the event line must be missing.
  for (const std::string& line : log.lines()) EXPECT_EQ(line.find("Send event"), std::string::npos) << line;
}

// All four buttons could buy here, with 1000 in hand and a pair to merge, so a button that stays
// at level 1 was held back by the restriction and not by its price.
TEST(UpgradeMenu, SetInteractableOnlyLeavesOneButtonToPress) {
  MenuScene s;
  s.AddWagon(1);
  s.AddWagon(1);
  s.SetMoney(1000);
  s.menu().SetInteractableOnly(1);
  for (int i = 0; i < 4; ++i) s.button(i).button->Click();
  EXPECT_EQ(s.button(0).CurrentLevel(), 1);
  EXPECT_EQ(s.button(1).CurrentLevel(), 2) << "only the merge reacts";
  EXPECT_EQ(s.button(2).CurrentLevel(), 1);
  EXPECT_EQ(s.button(3).CurrentLevel(), 1);
  // A lit button always does something: one held back is shown as not buyable, though affordable.
  EXPECT_FALSE(s.button(2).interactable());
  EXPECT_FALSE(s.button(2)._overlay && s.button(2)._overlay->ObjectActive());

  // Lifting the restriction must also refresh the look, as no money changes here to trigger it.
  s.menu().SetInteractable();
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(s.button(i).button->interactable) << i;
  EXPECT_TRUE(s.button(2).interactable()) << "lit again once it reacts";
  s.button(2).button->Click();
  EXPECT_EQ(s.button(2).CurrentLevel(), 2);
}

// SetInteractable switches on every UI button without regard to the lock, so the click gets
// through and Buy has to refuse by the level itself.
TEST(UpgradeMenu, SetInteractableWakesALockedButtonThatStillBuysNothing) {
  MenuScene s;
  s.SetMoney(1000);
  s.button(2).SetLevel(4);  // the last level
  ASSERT_FALSE(s.button(2).button->interactable);
  s.menu().SetInteractable();
  EXPECT_TRUE(s.button(2).button->interactable);
  const float money = s.money();
  s.button(2).button->Click();
  EXPECT_EQ(s.money(), money);
  EXPECT_EQ(s.button(2).CurrentLevel(), 4);
}

TEST(UpgradeMenu, SavesAndRestoresTheLevelsInMenuOrder) {
  game::GameData data;
  {
    MenuScene s;
    s.AddWagon(1);
    s.AddWagon(1);
    // Covers the four purchases, 10 + 50 + 60 + 40 = 160, with plenty to spare. Merge is never
    // pressed and stays at 1.
    s.SetMoney(10000);
    s.button(0).button->Click();  // wagon: level 2
    s.button(2).button->Click();  // speed: level 3
    s.button(2).button->Click();
    s.button(3).button->Click();  // capacity: level 2
    s.menu().SaveData(data);
    EXPECT_EQ(data.upgradesLevels, (std::vector<std::int32_t>{2, 1, 3, 2}));
  }
  // Each level tests something different: 7 lies past the wagon button's three prices, 3 makes the
  // merge price 1.2 × 100 × 2 = 240, 2 is an ordinary level, and 4 locks capacity.
  data.upgradesLevels = {7, 3, 2, 4};
  MenuScene restored(menu_test::TestConfig(), /*open=*/false);
  restored.menu().LoadData(data);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(restored.button(i).CurrentLevel(), data.upgradesLevels[static_cast<std::size_t>(i)]) << i;
  EXPECT_EQ(MenuScene::PriceText(restored.button(1)), "240") << "the price panels existed while the panel was closed";
  EXPECT_EQ(MenuScene::LevelText(restored.button(3)), "MAX 4");
  // Saving straight after loading must give the same list, so repeated sessions cannot shift the
  // levels.
  game::GameData again;
  restored.menu().SaveData(again);
  EXPECT_EQ(again.upgradesLevels, data.upgradesLevels);
}

// The record is as constructed, with no levels put into it, and loading it must still leave each
// button at its first level.
TEST(UpgradeMenu, ANewRecordStartsEveryButtonAtLevelOne) {
  game::GameData data;
  MenuScene s;
  s.menu().LoadData(data);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(s.button(i).CurrentLevel(), 1) << i;
}

// The menu must not sit under its own panel's active state: the panel is off while the menu stays
// enabled. The buttons are initialized although closed, so levels can be loaded before the panel
// is first opened.
TEST(UpgradeMenu, TheBuiltPanelStartsClosedAndTheMenuStaysAwake) {
  MenuScene s(menu_test::TestConfig(), /*open=*/false);
  EXPECT_FALSE(s.parts.panel->activeSelf());
  EXPECT_TRUE(s.menu().isActiveAndEnabled()) << "found by the persistence manager";
  EXPECT_EQ(s.menu().panel, s.parts.panel);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(s.button(i).initialized()) << i;
  s.SetMoney(1000);
  EXPECT_TRUE(s.button(2).interactable()) << "a closed button still follows the money";
}

}  // namespace
