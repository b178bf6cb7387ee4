// The base buy button through the speed and capacity buttons of a built menu: prices and their
// colours, the look, what a press spends and applies, the last level's lock, the restored levels,
// and the press animations with their haptics.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "game/common/UpgradeKinds.h"
#include "game/menu/UpgradesSpritesController.h"
#include "menu/MenuScene.h"
#include "platform/core/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace {

using game::UpgradeKinds;
using game::UpgradesConfig;
using menu_test::kMoney;
using menu_test::kWood;
using menu_test::MenuScene;

// FormatCost takes no language argument, so the unit steps must come from the strings selected at
// the time: thousands and millions in English, ten thousands and hundred millions in Chinese. The
// unit is chosen before rounding, which is why 999999 stays in thousands and reads 1000.0K instead
// of 1.0M, while 2345678 in Chinese is 234.5678 ten thousands, rounded to 234.6.
TEST(PricePanel, WritesCostsShortAsTheLanguageCountsThem) {
  struct Case {
    game::Language language;
    int cost;
    const char* text;
  };
  const game::Language en = game::Language::English;
  const game::Language zh = game::Language::Chinese;
  const Case cases[] = {
      {en, 0, "0"},           {en, 950, "950"},         {en, 999, "999"},       {en, 1000, "1.0K"},
      {en, 1500, "1.5K"},     {en, 999999, "1000.0K"},  {en, 1000000, "1.0M"},  {en, 2345678, "2.3M"},
      {zh, 1500, "1500"},     {zh, 9999, "9999"},       {zh, 10000, "1.0万"},   {zh, 2345678, "234.6万"},
      {zh, 123456789, "1.2亿"},
  };
  for (const Case& c : cases) {
    // The selection is global to the process, so it has to be made before each FormatCost call.
    test_support::UseShippedStrings(c.language);
    EXPECT_EQ(game::PricePanel::FormatCost(c.cost), c.text) << c.cost;
  }
  // The last case leaves Chinese selected; this goes back to the default for whatever runs next in
  // the same process.
  test_support::UseShippedStrings();
}

TEST(PricePanel, ShowsTheCostOfEachLevelOnTheButton) {
  UpgradesConfig config = menu_test::TestConfig();
  config.buttons[UpgradeKinds::kSpeed].info.priceList[0].values = {999, 1000, 999999, 1000000};
  // The standard table locks speed at level 4 and hides its prices there. With a maximum of 5,
  // level 4 is still for sale and its price can be read; the four upgrade values give each sold
  // level something to apply.
  config.buttons[UpgradeKinds::kSpeed].info.upgradeValues.maxLevel = 5;
  config.buttons[UpgradeKinds::kSpeed].info.upgradeValues.values = {1, 1, 1, 1};
  MenuScene s(config);
  game::MenuBuyButton& speed = s.button(UpgradeKinds::kSpeed);
  const char* expected[] = {"999", "1.0K", "1000.0K", "1.0M"};
  for (int level = 1; level <= 4; ++level) {
    // Level n shows entry n - 1 of the price list, so level 3 shows 999999 as 1000.0K.
    speed.SetLevel(level);
    EXPECT_EQ(MenuScene::PriceText(speed), expected[level - 1]) << "level " << level;
  }
}

// A speed button costing money and wood.
UpgradesConfig TwoPrices() {
  // Level 1 costs 100 money and 50 wood together. Price panels are addressed by position in this
  // list: 0 is money, 1 is wood.
  UpgradesConfig config = menu_test::TestConfig();
  config.buttons[UpgradeKinds::kSpeed].info.priceList = {{kMoney, "coin", {100, 200, 300, 400}},
                                                          {kWood, "wood", {50, 60, 70, 80}}};
  return config;
}

// The cases cover wood short, money short, both short, both exact, and both in surplus. A refused
// press must take neither resource, even the one there is enough of; with 500 and 90 a purchase
// leaves 400 and 40.
TEST(MenuBuyButton, IsAffordableOnlyWhenEveryPriceIs) {
  struct Case {
    float money, wood;
    bool affordable;
  };
  const Case cases[] = {{100, 40, false}, {90, 50, false}, {99, 49, false}, {100, 50, true}, {500, 90, true}};
  for (const Case& c : cases) {
    MenuScene s(TwoPrices());
    // Adds the difference to the current stock, so the total becomes c.wood whatever the inventory
    // started with.
    s.inventory->AddResource(kWood, c.wood - s.inventory->GetAmount(kWood));
    s.SetMoney(c.money);
    game::MenuBuyButton& speed = s.button(UpgradeKinds::kSpeed);
    const std::string what = "money " + std::to_string(c.money) + ", wood " + std::to_string(c.wood);
    EXPECT_EQ(speed.interactable(), c.affordable) << what;
    EXPECT_EQ(speed._overlay->ObjectActive(), c.affordable) << what;
    // One price short turns every price red.
    EXPECT_EQ(MenuScene::Red(speed, 0), !c.affordable) << what;
    EXPECT_EQ(MenuScene::Red(speed, 1), !c.affordable) << what;
    // Read before the click because the speed action adds to the train's current maximum. The
    // expected gain of 0.5 is the upgrade value of level 1.
    const float maxSpeed = s.train->maxSpeed;
    speed.button->Click();
    EXPECT_EQ(s.money(), c.affordable ? c.money - 100 : c.money) << what;
    EXPECT_EQ(s.inventory->GetAmount(kWood), c.affordable ? c.wood - 50 : c.wood) << what;
    EXPECT_EQ(s.train->maxSpeed, c.affordable ? maxSpeed + 0.5f : maxSpeed) << what;
    EXPECT_EQ(speed.CurrentLevel(), c.affordable ? 2 : 1) << what;
  }
}

// The comparison with the price is inclusive: level 1 of capacity costs 40, so 39 is refused and
// 40 is enough. The hold then gets the first table value, 20, while the button itself already
// stands at level 2.
TEST(MenuBuyButton, ExactMoneyBuysAndLeavesNothing) {
  MenuScene s;
  game::MenuBuyButton& capacity = s.button(UpgradeKinds::kCapacity);
  s.SetMoney(39);
  EXPECT_FALSE(capacity.interactable());
  s.SetMoney(40);
  EXPECT_TRUE(capacity.interactable());
  capacity.button->Click();
  EXPECT_EQ(s.money(), 0.f);
  EXPECT_EQ(capacity.CurrentLevel(), 2);
  EXPECT_EQ(s.ladle->maxCount, 20) << "the capacity of level 1";
}

TEST(MenuBuyButton, TheInactiveLookGreysTheBackgroundsAndTheIcon) {
  MenuScene s;
  game::MenuBuyButton& speed = s.button(UpgradeKinds::kSpeed);
  const game::BuyButtonInfo& info = speed.buttonInfo;
  // The checks below describe the inactive look, so they mean nothing if the scene starts with an
  // affordable button.
  ASSERT_FALSE(speed._overlay->ObjectActive()) << "no money yet";
  EXPECT_EQ(speed.BG->color, info.sprites.backGround.inactiveSprite.color);
  EXPECT_EQ(speed.Price->color, info.sprites.pricePanel.inactiveSprite.color);
  EXPECT_EQ(speed.icon->color, info.inactiveIcon.color);
  // No frame runs between this and the checks, so the change of money itself has to switch the
  // look.
  s.SetMoney(1000);
  EXPECT_EQ(speed.BG->color, info.sprites.backGround.activeSprite.color);
  EXPECT_EQ(speed.Price->color, info.sprites.pricePanel.activeSprite.color);
  EXPECT_EQ(speed.icon->sprite, info.activeIcon.sprite);
  EXPECT_EQ(speed.icon->color, info.activeIcon.color);
}

TEST(MenuBuyButton, TheActionGetsTheLevelBeforeTheIncrease) {
  MenuScene s;
  game::MenuBuyButton& speed = s.button(UpgradeKinds::kSpeed);
  // The recorder replaces the button's own action, so the clicks leave the train's speed alone and
  // only the levels passed to Buy are seen.
  menu_test::RecordingAction* action = s.Record(speed);
  s.SetMoney(1000);
  EXPECT_EQ(MenuScene::LevelText(speed), "Lv. 1");
  speed.button->Click();
  EXPECT_EQ(action->bought, (std::vector<int>{1}));
  EXPECT_EQ(MenuScene::LevelText(speed), "Lv. 2");
  EXPECT_EQ(MenuScene::PriceText(speed), "60") << "the price of level 2";
  speed.button->Click();
  EXPECT_EQ(action->bought, (std::vector<int>{1, 2}));
  EXPECT_EQ(s.money(), 1000.f - 50 - 60);
}

TEST(MenuBuyButton, LocksAtMaxAndThenBuysNothing) {
  MenuScene s;
  game::MenuBuyButton& speed = s.button(UpgradeKinds::kSpeed);  // maxLevel 4: sells levels 1 to 3
  s.SetMoney(1000);
  // Three purchases cost 50, 60 and 70 and reach level 4. The fourth price in the table, 80, is
  // never charged, because the last level has nothing left to sell.
  for (int i = 0; i < 3; ++i) speed.button->Click();
  EXPECT_EQ(MenuScene::LevelText(speed), "MAX 4");
  EXPECT_FALSE(speed._priceParent->gameObject().activeSelf()) << "the prices are hidden";
  EXPECT_FALSE(speed.button->interactable);
  EXPECT_FALSE(speed.interactable());
  EXPECT_TRUE(speed._overlay->ObjectActive()) << "the last level shows the active look";
  const float money = s.money(), maxSpeed = s.train->maxSpeed;
  EXPECT_EQ(money, 1000.f - 50 - 60 - 70);

  // Tries each way to a purchase in turn: the click, a direct Buy that bypasses the UI button, and
  // the shortcut key. The 820 left would cover another price, so only the level can be the reason
  // for refusing.
  speed.button->Click();
  speed.Buy();
  s.scene.input().TapKey("capslock");
  s.Frame();
  // SetMoney takes the whole amount out and puts it back, so the inventory really changes although
  // the total ends where it was.
  s.SetMoney(money);  // a change of money no longer wakes the button
  EXPECT_FALSE(speed.interactable());
  speed.Buy();
  EXPECT_EQ(s.money(), money);
  EXPECT_EQ(s.train->maxSpeed, maxSpeed);
  EXPECT_EQ(speed.CurrentLevel(), 4);
  EXPECT_EQ(MenuScene::LevelText(speed), "MAX 4");
}

TEST(MenuBuyButton, TheShortcutKeyPressesEveryOpenButton) {
  MenuScene s;
  s.SetMoney(1000);
  s.scene.input().TapKey("capslock");
  // The tap takes effect when a frame is run, so levels are checked after it.
  s.Frame();
  EXPECT_EQ(s.button(UpgradeKinds::kSpeed).CurrentLevel(), 2);
  EXPECT_EQ(s.button(UpgradeKinds::kCapacity).CurrentLevel(), 2);

  // Plenty of money is left for speed's next price of 60, so the closed panel is what stops the
  // second tap.
  s.parts.panel->SetActive(false);  // a closed menu sells nothing
  s.scene.input().TapKey("capslock");
  s.Frame();
  EXPECT_EQ(s.button(UpgradeKinds::kSpeed).CurrentLevel(), 2);
}

// Level n means n - 1 purchases, and a restore applies just the last of them, not the whole
// series. At level 1 nothing was bought, so nothing is applied unless the first value counts as
// the starting one; that value is applied even with _applyLevelOnLoad off. The same flag off at
// level 5 applies nothing.
TEST(MenuBuyButton, RestoringALevelReappliesWhatWasBoughtAsItsSettingsSay) {
  struct Case {
    int level;
    bool firstValueIsStarting, applyLevelOnLoad;
    std::vector<int> applied;
  };
  const Case cases[] = {
      {1, false, true, {}},  {1, true, true, {1}},  {1, true, false, {1}},
      {5, false, true, {4}},  // level 5: levels 1 to 4 were bought, the fourth is what the player has
      {5, true, false, {}},
  };
  for (const Case& c : cases) {
    UpgradesConfig config = menu_test::TestConfig();
    // Maximum 8 keeps level 5 clear of the lock, and each price equals its level, so the price
    // text shows which entry was used.
    config.buttons[UpgradeKinds::kCapacity].info.upgradeValues = {8, {1, 2, 3, 4, 5, 6, 7}};
    config.buttons[UpgradeKinds::kCapacity].info.priceList[0].values = {1, 2, 3, 4, 5, 6, 7, 8};
    MenuScene s(config);
    game::MenuBuyButton& capacity = s.button(UpgradeKinds::kCapacity);
    // The flags and the recorder must be in place before SetLevel, which is the call that applies
    // the restored value.
    capacity._firstValueIsStarting = c.firstValueIsStarting;
    capacity._applyLevelOnLoad = c.applyLevelOnLoad;
    menu_test::RecordingAction* action = s.Record(capacity);
    capacity.SetLevel(c.level);
    const std::string what = "level " + std::to_string(c.level);
    EXPECT_EQ(action->bought, c.applied) << what;
    EXPECT_EQ(MenuScene::LevelText(capacity), "Lv. " + std::to_string(c.level)) << what;
    EXPECT_EQ(MenuScene::PriceText(capacity), std::to_string(c.level)) << what;
    EXPECT_EQ(s.money(), 0.f) << what << ": a restore spends nothing";
  }
}

// The lock must follow from the level alone, with no purchase made in this scene. The 1000 in hand
// rules out a refusal for lack of money.
TEST(MenuBuyButton, RestoringTheLastLevelLocksTheButton) {
  MenuScene s;
  game::MenuBuyButton& speed = s.button(UpgradeKinds::kSpeed);
  s.SetMoney(1000);
  speed.SetLevel(4);
  EXPECT_EQ(MenuScene::LevelText(speed), "MAX 4");
  EXPECT_FALSE(speed._priceParent->gameObject().activeSelf());
  speed.Buy();
  EXPECT_EQ(s.money(), 1000.f);
}

TEST(MenuBuyButton, TheCapacityBoughtSurvivesARestore) {
  MenuScene s;
  game::MenuBuyButton& capacity = s.button(UpgradeKinds::kCapacity);
  s.SetMoney(1000);
  capacity.button->Click();
  capacity.button->Click();
  // The second purchase applies 30.5, and the hold keeps whole units, so it becomes 30.
  ASSERT_EQ(s.ladle->maxCount, 30) << "level 2's capacity, truncated";
  MenuScene restored;
  // The second scene shares nothing with the first but the level, 3, so the capacity has to be
  // worked out again from the table.
  restored.button(UpgradeKinds::kCapacity).SetLevel(capacity.CurrentLevel());
  EXPECT_EQ(restored.ladle->maxCount, 30);
}

TEST(MenuBuyButton, APressPopsTheButtonAndARefusalShakesIt) {
  MenuScene s;
  game::MenuBuyButton& speed = s.button(UpgradeKinds::kSpeed);
  engine::Transform& t = speed.transform();
  speed.Buy();  // no money
  EXPECT_EQ(s.haptics.played, (std::vector<engine::HapticPreset>{engine::HapticPreset::Failure}));
  EXPECT_TRUE(speed.isAnimating());
  s.Frames(3);  // 0.05 s: the first shake has just reached its 5 degrees
  EXPECT_LT(t.localScale().x, 1.f) << "squeezed";
  EXPECT_GT(std::abs(t.localEulerAngles().z), 1.f) << "turned by the shake";
  // With d = 0.24 s the animation lasts 0.3 s, or 18 frames at 60 per second; 33 have run by now.
  s.Frames(30);  // past d + d / 4 = 0.3 s
  EXPECT_FALSE(speed.isAnimating());
  EXPECT_FLOAT_EQ(t.localScale().x, 1.f);
  EXPECT_NEAR(t.localEulerAngles().z, 0.f, 1e-4f);

  s.SetMoney(1000);
  // Drops the refusal's haptic so that the list holds just the next press.
  s.haptics.played.clear();
  speed.Buy();
  EXPECT_EQ(s.haptics.played, (std::vector<engine::HapticPreset>{engine::HapticPreset::Medium}));
  s.Frames(7);  // d / 2 = 0.12 s
  EXPECT_GT(t.localScale().x, 1.15f) << "popped up";
  speed.Buy();  // again, mid-animation: starts over from scale 1
  // Checked before another frame runs, so Buy itself has to reset the scale.
  EXPECT_FLOAT_EQ(t.localScale().x, 1.f);
  s.Frames(20);
  EXPECT_FALSE(speed.isAnimating());
  EXPECT_FLOAT_EQ(t.localScale().x, 1.f);
}

TEST(MenuBuyButton, ClosingThePanelMidPressPutsTheButtonBack) {
  MenuScene s;
  game::MenuBuyButton& speed = s.button(UpgradeKinds::kSpeed);
  s.SetMoney(1000);
  speed.Buy();
  // Five frames are about 0.08 s, well inside the 0.3 s animation, so the button is still off its
  // normal size when the panel closes.
  s.Frames(5);
  s.parts.panel->SetActive(false);
  // No frame follows the closing, so the reset has to come from the deactivation and not from the
  // animation running out.
  EXPECT_FLOAT_EQ(speed.transform().localScale().x, 1.f);
  EXPECT_FALSE(speed.isAnimating());
}

}  // namespace
