// The HUD's hold bar: the fill sliding to the hold's count, "current" counting through the whole
// numbers and "/max" written when the capacity changes, and an over-full hold showing a full bar.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HudScene.h"
#include "game/collection/CapacityCounter.h"
#include "game/collection/Ladle.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

using hud_test::HudScene;

struct HoldScene : HudScene {
  game::Ladle* ladle = nullptr;
  game::CapacityCounter* bar = nullptr;

  explicit HoldScene(int capacity = 12) {
    ladle = scene.CreateObject("Hold")->AddComponent<game::Ladle>();
    ladle->maxCount = capacity;
    bar = game::CapacityCounter::Create(scene, root(), ladle, {540.f, 60.f});
    Frame();  // both start
  }
  std::string current() const { return bar->_currentCapacityText->text; }
  std::string max() const { return bar->_maxCapacityText->text; }
  float fill() const { return bar->_fillBar->fillAmount; }
  // The hold's fill event, as a landing raises it; `count` parts are in the hold.
  void Fill(int count) {
    ladle->_hidedAmount = count;  // stands in for parts in the list: CurrentCount reads both
    ladle->OnCapacityChange.Raise(count);
  }
  // The fill quad as drawn.
  const engine::UiQuad* DrawnFill() const {
    for (const engine::UiDrawItem& item : ui.drawList().items())
      if (item.kind == engine::UiDrawItem::Kind::Quad && item.quad.fill == engine::FillMethod::Horizontal)
        return &item.quad;
    return nullptr;
  }
};

TEST(HoldBar, StartsEmptyWithTheCapacityWritten) {
  HoldScene s;
  s.Seconds(0.5f);
  EXPECT_EQ(s.current(), "0");
  EXPECT_EQ(s.max(), "/12");
  EXPECT_FLOAT_EQ(s.fill(), 0.f);
}

TEST(HoldBar, TheFillSlidesToTheNewCountAndTheNumberCountsThroughEveryWholeNumber) {
  HoldScene s;
  s.Fill(6);
  std::vector<std::string> seen;
  for (int frame = 0; frame < 30; ++frame) {
    s.Frame();
    if (seen.empty() || seen.back() != s.current()) seen.push_back(s.current());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6"}));
  EXPECT_FLOAT_EQ(s.fill(), 0.5f);
  EXPECT_FLOAT_EQ(s.bar->shownValue(), 6.f);
  EXPECT_EQ(s.max(), "/12");  // a new fill leaves the capacity text alone
}

TEST(HoldBar, TheFillIsTheShownCountOverTheCapacityAndAnOverFullHoldDrawsFull) {
  const struct {
    int count, capacity;
    float fill;   // the image's fill amount
    float drawn;  // what the renderer is given
    bool full;
  } cases[] = {
      {3, 12, 0.25f, 0.25f, false},
      {12, 12, 1.f, 1.f, true},
      {18, 12, 1.5f, 1.f, true},  // gold parts get in past the capacity
      {2, 0, 1.f, 1.f, true},     // no capacity at all
  };
  for (const auto& c : cases) {
    HoldScene s(c.capacity);
    s.Fill(c.count);
    s.Seconds(0.5f);
    EXPECT_FLOAT_EQ(s.fill(), c.fill) << c.count << "/" << c.capacity;
    const engine::UiQuad* drawn = s.DrawnFill();
    ASSERT_NE(drawn, nullptr);
    EXPECT_FLOAT_EQ(drawn->fillAmount, c.drawn) << c.count << "/" << c.capacity;
    EXPECT_EQ(s.bar->_fillBar->color, c.full ? s.bar->fullColor : s.bar->fillColor) << c.count << "/" << c.capacity;
    EXPECT_EQ(s.current(), std::to_string(c.count));
  }
}

TEST(HoldBar, ANewCapacityRewritesTheMaximumAndRescalesTheFill) {
  HoldScene s;
  s.Fill(6);
  s.Seconds(0.5f);
  ASSERT_FLOAT_EQ(s.fill(), 0.5f);
  s.ladle->SetMaxCapacity(24);
  EXPECT_EQ(s.max(), "/24");
  s.Frame();
  EXPECT_FLOAT_EQ(s.fill(), 0.25f);  // the count shown stays 6, now out of 24
  EXPECT_EQ(s.current(), "6");
  s.ladle->_hidedAmount = 9;  // the capacity change reads the hold's own count
  s.ladle->SetMaxCapacity(18);
  s.Seconds(0.5f);
  EXPECT_FLOAT_EQ(s.fill(), 0.5f);
  EXPECT_EQ(s.current(), "9");
  EXPECT_EQ(s.max(), "/18");
}

TEST(HoldBar, AFillChangeDuringASlideStartsFromTheValueShown) {
  HoldScene s;
  s.Fill(12);
  s.Frames(6);  // a quarter of the 0.4 s
  const float shown = s.bar->shownValue();
  ASSERT_GT(shown, 4.f);
  ASSERT_LT(shown, 12.f);
  s.Fill(0);  // sold
  s.Frame();
  EXPECT_LE(s.bar->shownValue(), shown);
  EXPECT_GT(s.bar->shownValue(), 0.f);
  EXPECT_FLOAT_EQ(s.bar->timeFromLastChange(), 1.f / 60.f);
  s.Seconds(0.5f);
  EXPECT_EQ(s.current(), "0");
}

}  // namespace
