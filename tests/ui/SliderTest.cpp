/*
 * Drives a slider with the pointer and from code, and checks its value, its visuals and its change
 * events. SliderScene turns a fraction of the track into a window point, and Press, MoveTo and
 * Release each run a frame in which the slider turns that point back into a value. Its change
 * handler appends to a list, so the tests can tell a repeated or silent change from a reported
 * one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiTestScene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

namespace {

using engine::Slider;
using engine::UiFactory;
using uitest::UiTestScene;

// An 800 x 60 slider at the centre of a 1080 x 1920 window (factor 1): x 140..940, y 930..990,
// from 0 to 10, with a fill image and a handle below it.
struct SliderScene {
  SliderScene() {
    engine::Image* track = UiFactory::CreateImage(ui.scene, ui.root(), "Speed", glm::vec4(0.3f));
    UiFactory::RectOf(*track).Place({0.5f, 0.5f}, {0, 0}, {800, 60});
    slider = track->gameObject().AddComponent<Slider>();
    slider->minValue = 0.f;
    slider->maxValue = 10.f;
    fill = UiFactory::CreateImage(ui.scene, track->transform(), "Fill", glm::vec4(1.f));
    fill->fillMethod = engine::FillMethod::Horizontal;
    UiFactory::RectOf(*fill).Stretch();
    // The fill covers the track, so it has to let presses through to the object that holds the
    // slider.
    fill->raycastTarget = false;
    handle = UiFactory::CreateRect(ui.scene, track->transform(), "Handle");
    handle->sizeDelta = {40, 80};
    slider->SetFillImage(fill);
    slider->SetHandle(handle);
    slider->onValueChanged.Subscribe([this](float value) { changes.push_back(value); });
  }
  // Maps 0..1 along the track to window x at mid-height: 0.25 gives 140 + 200 = 340, which is
  // value 2.5 of 10.
  static glm::vec2 At(float fraction) { return {140.f + 800.f * fraction, 960.f}; }

  UiTestScene ui{{1080, 1920}};
  Slider* slider = nullptr;
  engine::Image* fill = nullptr;
  engine::RectTransform* handle = nullptr;
  std::vector<float> changes;
};

TEST(Slider, PressingAndDraggingSetsTheValueFromThePointer) {
  SliderScene s;
  s.ui.Press(SliderScene::At(0.25f));
  EXPECT_FLOAT_EQ(s.slider->value(), 2.5f);
  s.ui.MoveTo(SliderScene::At(0.75f));
  EXPECT_FLOAT_EQ(s.slider->value(), 7.5f);
  EXPECT_FLOAT_EQ(s.fill->fillAmount, 0.75f);
  // Both anchors move together, so the handle travels along the track and keeps the width set by
  // sizeDelta.
  EXPECT_FLOAT_EQ(s.handle->anchorMin.x, 0.75f);
  EXPECT_FLOAT_EQ(s.handle->anchorMax.x, 0.75f);
  // x 1060 would be fraction 920 / 800 = 1.15, so the value stops at the maximum.
  s.ui.MoveTo({1060.f, 400.f});  // far right and off the slider: still dragging, clamped
  EXPECT_FLOAT_EQ(s.slider->value(), 10.f);
  s.ui.MoveTo({1060.f, 400.f});  // no change, no event
  s.ui.Release({1060.f, 400.f});
  s.ui.MoveTo(SliderScene::At(0.1f));  // released: moving does nothing
  EXPECT_FLOAT_EQ(s.slider->value(), 10.f);
  EXPECT_EQ(s.changes, (std::vector<float>{2.5f, 7.5f, 10.f}));
}

TEST(Slider, WholeNumbersSnapToTheNearestWithHalvesToEven) {
  struct Case {
    float fraction;
    float expected;
  };
  // The two halves settle the rounding rule: 2.5 goes down to 2 and 3.5 goes up to 4. Rounding
  // halves up would give 3 for the first.
  const std::vector<Case> cases = {{0.25f, 2.f}, {0.35f, 4.f}, {0.31f, 3.f}, {0.f, 0.f}, {0.96f, 10.f}};
  for (const Case& c : cases) {
    SliderScene s;
    s.slider->wholeNumbers = true;
    s.ui.Tap(SliderScene::At(c.fraction));
    EXPECT_FLOAT_EQ(s.slider->value(), c.expected) << c.fraction;
  }
}

TEST(Slider, IgnoresThePointerWhenNotInteractableOrMissed) {
  SliderScene s;
  s.slider->interactable = false;
  s.ui.Tap(SliderScene::At(0.5f));
  s.slider->interactable = true;
  // A drag has to begin on the slider. Moving onto it with the pointer already down doesn't take
  // hold of it.
  s.ui.Press({100.f, 960.f});  // beside the slider
  s.ui.MoveTo(SliderScene::At(0.5f));
  s.ui.Release(SliderScene::At(0.5f));
  EXPECT_FLOAT_EQ(s.slider->value(), 0.f);
  EXPECT_TRUE(s.changes.empty());
}

TEST(Slider, CodeSetsClampedValuesAndNotifiesOnlyOnChange) {
  SliderScene s;
  // 12 is clamped to 10 and reported, the second 10 changes nothing, and -3 is clamped to 0 and
  // reported. The silent 6 still moves the fill, so skipping the event doesn't skip the visuals.
  s.slider->SetValue(12.f);
  s.slider->SetValue(10.f);
  s.slider->SetValue(-3.f);
  s.slider->SetValueWithoutNotify(6.f);
  EXPECT_FLOAT_EQ(s.slider->value(), 6.f);
  EXPECT_FLOAT_EQ(s.fill->fillAmount, 0.6f);
  EXPECT_EQ(s.changes, (std::vector<float>{10.f, 0.f}));
}

}  // namespace
