// The HUD's amount counters: the number they show, how they count to a new amount and swell while
// they do, the panel that makes one per resource type from the inventory, and the icons' file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HudScene.h"
#include "game/collection/CollectedResourcesIndicator.h"
#include "game/collection/GoldInventory.h"
#include "game/collection/Inventory.h"
#include "game/collection/InventoryIcons.h"
#include "game/collection/InventoryPanel.h"
#include "game/collection/InventoryResourceIndicator.h"
#include "game/common/Ease.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

using game::InventoryPanel;
using game::InventoryResourceIndicator;
using hud_test::HudScene;

// Resource types are plain indexes here. Type 0 is the one counter the panel shows at the start,
// and type 4 uses the fixed counter made outside the panel.
constexpr int kMoney = 0;
constexpr int kGold = 4;

// One counter made by the HUD's builder, idle.
struct CounterScene : HudScene {
  // The scene and root() belong to the base class, which is constructed before this initializer
  // runs.
  InventoryResourceIndicator* counter =
      InventoryResourceIndicator::Create(scene, root(), {400.f, 112.f}, 64.f);
  std::string text() const { return counter->counter->text; }
  float scale() const { return counter->transform().localScale().x; }
};

// The money panel and the fixed gold counter, as the game scene puts them together.
struct PanelScene : HudScene {
  InventoryResourceIndicator* gold = InventoryResourceIndicator::Create(scene, root(), {250.f, 96.f}, 52.f);
  InventoryPanel* panel = InventoryPanel::Create(scene, root(), {400.f, 112.f}, 64.f, game::InventoryIcons());
  game::Inventory* inventory = nullptr;

  // The order counts. The panel must know the gold counter before the inventory is connected, and
  // the start amount must be set before ResetAmounts takes it over; SetPanel then shows the
  // amounts at once.
  PanelScene() {
    panel->_goldIndicator = gold;
    inventory = scene.CreateObject("Inventory")->AddComponent<game::Inventory>();
    inventory->_startMoney = 10;
    inventory->ResetAmounts();
    inventory->SetPanel(panel);
  }
  // For types that have a counter: the result of Indicator is followed without a check.
  std::string shown(int type) const { return panel->Indicator(type)->counter->text; }
};

// Below 1000 the number is shown whole; from 1000 it is divided and gets one decimal, so 12345
// becomes 12.345 and then "12.3K". A negative amount keeps its sign.
TEST(Counter, ShowsAmountsInTheCounterFormat) {
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {0.f, "0"},       {999.f, "999"},      {1000.f, "1.0K"}, {12345.f, "12.3K"},
      {1500000.f, "1.5M"}, {-40.f, "-40"},  // money spent below zero by a direct deduction
  };
  for (const auto& c : cases) {
    CounterScene s;
    s.counter->SetValue(c.value);
    EXPECT_EQ(s.text(), c.text) << c.value;
  }
}

// SetValue shows the amount at once and starts no animation; that is ChangeValue's part. Loading
// or starting a level can therefore fill the counters without setting them all in motion.
TEST(Counter, ACounterSetButNeverChangedNeitherCountsNorSwells) {
  CounterScene s;
  s.counter->SetValue(250.f);
  s.Seconds(1.f);
  EXPECT_EQ(s.text(), "250");
  EXPECT_FLOAT_EQ(s.scale(), 1.f);
  EXPECT_FALSE(s.counter->changing());
}

// The number runs from 0 to 100 over 0.8 s, fast at first and slowing down. Halfway in time it is
// already at 100 x (1 - 0.5³) = 87.5. The swell has its own, shorter span inside the same change.
TEST(Counter, CountsToTheNewAmountOnAnEasedCurveAndSwellsInTheMiddleOfTheChange) {
  CounterScene s;
  s.counter->SetValue(0.f);
  s.counter->ChangeValue(100.f);
  // 48 frames of 1/60 s make the 0.8 s change; the 49th runs just past its end.
  std::vector<float> values, scales;
  for (int frame = 1; frame <= 55; ++frame) {
    s.Frame();
    values.push_back(s.counter->currentValue());
    scales.push_back(s.scale());
  }
  for (std::size_t i = 1; i < values.size(); ++i) EXPECT_GE(values[i], values[i - 1]) << "frame " << i + 1;
  // Index 23 is the 24th frame, 24 / 60 = 0.4 s.
  EXPECT_NEAR(values[23], 100.f * game::Ease::OutCubic(0.5f), 1e-3f);  // 0.4 s in: 87.5
  // Compared exactly: the end of the change puts the target itself in place, so no remainder of
  // the curve is left in the amount.
  EXPECT_EQ(values[48], 100.f);  // lands exactly
  EXPECT_EQ(s.text(), "100");
  EXPECT_FALSE(s.counter->changing());

  // The swell: none before 0.12 s, up to 1.2 around 0.3 s, back to 1 by 0.48 s and after.
  float peak = 0.f;
  // The scales were recorded from frame 1 on, hence the i + 1 when turning an index into a time.
  for (std::size_t i = 0; i < scales.size(); ++i) {
    const float t = static_cast<float>(i + 1) / 60.f;
    if (t <= 0.12f || t >= 0.48f) {
      EXPECT_NEAR(scales[i], 1.f, 1e-4f) << "at " << t << " s";
    }
    peak = std::max(peak, scales[i]);
  }
  EXPECT_NEAR(peak, 1.2f, 2e-3f);
  EXPECT_FLOAT_EQ(scales.back(), 1.f);
}

// After 12 frames, 0.2 of 0.8 s, the counter is at 100 x (1 - 0.75³) = 57.8. The new change has to
// leave from there: one frame later it has gone down only a little, and it ends at 20.
TEST(Counter, ANewChangeDuringOneStartsFromTheNumberShown) {
  CounterScene s;
  s.counter->SetValue(0.f);
  s.counter->ChangeValue(100.f);
  s.Frames(12);  // a quarter of the way: 100 · OutCubic(0.25)
  const float shown = s.counter->currentValue();
  ASSERT_NEAR(shown, 57.8125f, 1e-3f);
  s.counter->ChangeValue(20.f);
  s.Frame();
  EXPECT_LE(s.counter->currentValue(), shown);  // no jump back to 0 or on to 100
  EXPECT_GT(s.counter->currentValue(), 50.f);
  s.Seconds(0.9f);
  EXPECT_EQ(s.counter->currentValue(), 20.f);
  EXPECT_EQ(s.text(), "20");
}

// The counters of types 1 to 3 exist but are hidden, so Indicator returns them and their amounts
// are kept up to date while only the money is visible.
TEST(InventoryPanel, ShowsOnlyTheMoneyAndGivesEveryCounterItsTypesIcon) {
  PanelScene s;
  const game::InventoryIcons icons;
  for (int type = 0; type < 4; ++type) {
    InventoryResourceIndicator* counter = s.panel->Indicator(type);
    ASSERT_NE(counter, nullptr) << type;
    EXPECT_EQ(counter->gameObject().activeSelf(), type == kMoney) << type;
    EXPECT_EQ(counter->icon->sprite, icons.Get(type).sprite) << type;
    EXPECT_EQ(counter->iconBack->color, icons.Get(type).backColor) << type;
    EXPECT_EQ(counter->counter->text, "10") << type;  // the start amount, shown at once
  }
  // The same object and not a copy: the panel makes no counter of its own for this type.
  EXPECT_EQ(s.panel->Indicator(kGold), s.gold);  // the second currency uses the fixed counter
  EXPECT_EQ(s.shown(kGold), "0");
}

// The inventory changes at once and the number follows over 0.8 s. At 0.2 s it is between 10 and
// 1500; at 0.9 s it has arrived. Buying for 1000 then leaves 500.
TEST(InventoryPanel, CountsTheMoneyUpAndDownAsTheInventoryChanges) {
  PanelScene s;
  s.inventory->AddResource(kMoney, 1490.f);
  s.Seconds(0.2f);
  EXPECT_GT(s.panel->Indicator(kMoney)->currentValue(), 10.f);
  EXPECT_LT(s.panel->Indicator(kMoney)->currentValue(), 1500.f);
  s.Seconds(0.7f);
  EXPECT_EQ(s.shown(kMoney), "1.5K");
  ASSERT_TRUE(s.inventory->Buy(kMoney, 1000));
  s.Seconds(0.9f);
  EXPECT_EQ(s.shown(kMoney), "500");
}

// Money that comes in while the popup is up is added to its sum: 30 + 12.5 = 42.5, shown as "+42".
// The last three steps must leave that text alone. No frame runs between the steps, so the popup
// has no time to close and start again from zero.
TEST(InventoryPanel, MoneyComingInShowsOnThePopupAndNothingElseDoes) {
  PanelScene s;
  s.panel->collectedPopup = game::CollectedResourcesIndicator::Create(s.scene, s.root(), 48.f);
  const struct {
    const char* what;
    int type;
    float amount;
    bool spend;
    const char* shown;
  } steps[] = {
      {"a sale", kMoney, 30.f, false, "+30"},
      {"another while it shows", kMoney, 12.5f, false, "+42"},
      {"wood", 1, 5.f, false, "+42"},
      {"the second currency", kGold, 3.f, false, "+42"},
      {"a purchase", kMoney, 20.f, true, "+42"},
  };
  for (const auto& step : steps) {
    if (step.spend) {
      // The purchase can succeed because the 10 at the start and the 42.5 taken in cover the 20.
      ASSERT_TRUE(s.inventory->Buy(step.type, static_cast<int>(step.amount)));
    } else {
      s.inventory->AddResource(step.type, step.amount);
    }
    EXPECT_EQ(s.panel->collectedPopup->_collectedText->text, step.shown) << step.what;
  }
}

// The counters are counted before and after the gold inventory starts; an equal number shows that
// it took the existing one. Its start value is set before the frame, since starting is what puts
// the 7 on the counter.
TEST(InventoryPanel, TheGoldInventoryReusesTheFixedGoldCounter) {
  PanelScene s;
  auto* goldInventory = s.scene.CreateObject("Gold")->AddComponent<game::GoldInventory>();
  goldInventory->panel = s.panel;
  goldInventory->_startValue = 7.f;
  const std::size_t counters = s.scene.FindAll<InventoryResourceIndicator>(true).size();
  s.Frame();  // the gold inventory starts: its counter appears
  EXPECT_EQ(s.scene.FindAll<InventoryResourceIndicator>(true).size(), counters);
  EXPECT_EQ(s.panel->Indicator(kGold), s.gold);
  EXPECT_EQ(s.shown(kGold), "7");
  EXPECT_TRUE(s.gold->gameObject().activeSelf());
}

// One type above the range and one below it, through both ways of setting a number. The call is
// logged with its own name and the type, and then ignored, so a wrong type does not bring the game
// down.
TEST(InventoryPanel, ATypeWithoutACounterIsReportedAndChangesNothing) {
  PanelScene s;
  engine::LogCapture log;
  s.panel->UpdateCounter(7, 5.f);
  s.panel->SetCounterValue(-1, 5.f);
  EXPECT_EQ(log.errors(), (std::vector<std::string>{
                              "inventory panel: UpdateCounter for resource type 7, which has no counter",
                              "inventory panel: SetCounterValue for resource type -1, which has no counter"}));
  EXPECT_EQ(s.shown(kMoney), "10");
}

// The second call comes 0.4 s after the first and restarts the time: the highlight is still on 1 s
// after that call and over 1.6 s after it. The height stays at kHighlightHeight and is not
// stretched a second time.
TEST(InventoryPanel, TheHighlightStretchesTheBackgroundAndReturns) {
  PanelScene s;
  engine::Transform& background = s.panel->_background->transform();
  s.panel->ShowNewResources();
  s.Seconds(0.4f);
  EXPECT_NEAR(background.localScale().y, InventoryPanel::kHighlightHeight, 1e-3f);
  s.panel->ShowNewResources();  // more arrive: the moment starts over, no second stretch
  s.Seconds(1.f);
  EXPECT_TRUE(s.panel->isShowing());
  s.Seconds(0.6f);
  EXPECT_FALSE(s.panel->isShowing());
  EXPECT_NEAR(background.localScale().y, 1.f, 1e-3f);
}

// The icons exist twice, in the shipped file and as defaults in the code. Changing a sprite or
// colour in one place means changing it in the other, or this test fails.
TEST(InventoryIcons, TheShippedFileMatchesTheIconsInCode) {
  std::vector<engine::ContentFault> faults;
  const game::InventoryIcons shipped =
      game::InventoryIcons::Load(std::string(std::getenv("LOOPLINE_ASSETS")) + "/config/hud.json", &faults);
  EXPECT_TRUE(faults.empty());
  const game::InventoryIcons code;
  for (int type = 0; type < 5; ++type) {
    EXPECT_EQ(shipped.Get(type).sprite, code.Get(type).sprite) << type;
    EXPECT_EQ(shipped.Get(type).color, code.Get(type).color) << type;
  }
}

// Each case has exactly one wrong entry and expects exactly one fault. Its line gives the file,
// the path to the entry, the rule it breaks and what is used instead; for a colour's component the
// path ends in its index, so backColor/1 is green.
TEST(InventoryIcons, ABadEntryIsNamedAndTheShippedIconStandsIn) {
  const struct {
    const char* icons;
    const char* line;
  } cases[] = {
      {R"({"gold": {"sprite": "dollar"}})",
       "hud.json: /icons/gold/sprite: must be the name of a sprite the renderer draws (docs/sprites.md); using the "
       "default \"coin\""},
      {R"({"ore": {"color": [1, 0]}})",
       "hud.json: /icons/ore/color: must be [red, green, blue], each from 0 to 1; the shipped colour stands in"},
      {R"({"wood": {"backColor": [0.2, 2, 0.2]}})",
       "hud.json: /icons/wood/backColor/1: must be a number from 0 to 1; using the default 0.28"},
      {R"({"rock": {"inset": 0.9}})", "hud.json: /icons/rock/inset: must be a number from 0 to 0.4; using the default 0.12"},
      {R"({"gems": {}})", "hud.json: /icons/gems: is not a known entry; it is ignored"},
  };
  const game::InventoryIcons code;
  for (const auto& c : cases) {
    std::vector<engine::ContentFault> faults;
    engine::LogCapture log;
    // The case supplies only the inside of "icons"; the version and the outer braces are added
    // here so that nothing else in the text can cause a fault.
    const game::InventoryIcons read =
        game::InventoryIcons::Parse(std::string(R"({"version": 1, "icons": )") + c.icons + "}", "hud.json", &faults);
    ASSERT_EQ(faults.size(), 1u) << c.icons;
    EXPECT_EQ(faults[0].line, c.line);
    // All five types are compared, not only the one named in the case, so a bad entry cannot spoil
    // its neighbours unnoticed.
    for (int type = 0; type < 5; ++type) {
      EXPECT_EQ(read.Get(type).sprite, code.Get(type).sprite) << c.icons;
      EXPECT_EQ(read.Get(type).color, code.Get(type).color) << c.icons;
      EXPECT_EQ(read.Get(type).backColor, code.Get(type).backColor) << c.icons;
      EXPECT_EQ(read.Get(type).inset, code.Get(type).inset) << c.icons;
    }
  }
}

}  // namespace
