/*
 * Checks the arithmetic that turns anchors, pivots, offsets and sizes into window rectangles. The
 * tests start with the canvas scale factor, go on to single and nested rects, and end with groups
 * that place their children in a row or column. Anchors and offsets count upwards from the bottom
 * left in reference units, while the resulting rects are in window pixels and count down from the
 * top. Rects are filled in by a layout pass, so each test sets its values, calls Layout and only
 * then compares.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestScene.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"

namespace {

using engine::Canvas;
using engine::RectTransform;
using engine::UiFactory;
using engine::UiRect;
using uitest::UiTestScene;

// Compares the edges one by one, so a failure names the edge that is off, and what tells which
// widget and case it belongs to.
void ExpectRect(const UiRect& rect, glm::vec2 min, glm::vec2 max, const std::string& what) {
  constexpr float kTolerance = 0.01f;  // pixels
  EXPECT_NEAR(rect.min.x, min.x, kTolerance) << what;
  EXPECT_NEAR(rect.min.y, min.y, kTolerance) << what;
  EXPECT_NEAR(rect.max.x, max.x, kTolerance) << what;
  EXPECT_NEAR(rect.max.y, max.y, kTolerance) << what;
}

// The factor is the width ratio to the power (1 - match) times the height ratio to the power
// match. For 720 x 1920 these are 2/3 and 1, and at match 0.5 the result is sqrt(2/3), about
// 0.8165. A plain average would give 0.833.
TEST(CanvasScale, MatchesWidthOrHeightInLogSpace) {
  struct Case {
    glm::vec2 window;
    float match;
    float expected;
  };
  const std::vector<Case> cases = {
      {{540.f, 960.f}, 0.5f, 0.5f},      // half the reference on both axes
      {{1080.f, 1920.f}, 0.f, 1.f},
      {{1080.f, 1920.f}, 1.f, 1.f},
      {{1920.f, 1080.f}, 0.f, 1920.f / 1080.f},  // landscape matched by width
      {{1920.f, 1080.f}, 1.f, 1080.f / 1920.f},  // landscape matched by height
      {{1920.f, 1080.f}, 0.5f, 1.f},             // the geometric mean of the two
      {{720.f, 1920.f}, 0.5f, 0.81650f},         // sqrt(2/3 * 1)
  };
  for (const Case& c : cases)
    EXPECT_NEAR(Canvas::ScaleFactor(c.window, Canvas::kReferenceSize, c.match), c.expected, 1e-4f)
        << c.window.x << "x" << c.window.y << " match " << c.match;
  // A window of zero size has no logarithm to work with, so the factor needs a floor: it must stay
  // finite, and above zero so that dividing by it remains possible.
  const float minimised = Canvas::ScaleFactor({0.f, 0.f}, Canvas::kReferenceSize, 0.5f);
  EXPECT_GT(minimised, 0.f);
  EXPECT_TRUE(std::isfinite(minimised));
}

TEST(RectLayout, AnchorsAndScalingPlaceWidgetsAtTwoWindowSizes) {
  struct Case {
    std::string name;
    glm::vec2 anchorMin, anchorMax, pivot, position, size;
    glm::vec2 min540, max540;    // at 540 x 960 (factor 0.5)
    glm::vec2 min1080, max1080;  // at 1080 x 1920 (factor 1)
  };
  // For the top-right button, the right edge is 1080 - 40 = 1040 and the top is 40 below the
  // window's, giving (840, 40) to (1040, 140), and half of that at 540 x 960. Where the anchors
  // are apart, the size is added to the span between them: the bottom bar is 1080 - 80 = 1000
  // wide.
  const std::vector<Case> cases = {
      {"top-right button", {1, 1}, {1, 1}, {1, 1}, {-40, -40}, {200, 100},
       {420, 20}, {520, 70}, {840, 40}, {1040, 140}},
      {"bottom bar stretched across", {0, 0}, {1, 0}, {0.5f, 0}, {0, 100}, {-80, 150},
       {20, 835}, {520, 910}, {40, 1670}, {1040, 1820}},
      {"full screen with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -200},
       {25, 50}, {515, 910}, {50, 100}, {1030, 1820}},
      {"centre, moved up", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 300}, {400, 200},
       {170, 280}, {370, 380}, {340, 560}, {740, 760}},
      {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {20, 20}, {100, 100},
       {10, 900}, {60, 950}, {20, 1800}, {120, 1900}},
  };
  for (glm::vec2 window : {glm::vec2(540, 960), glm::vec2(1080, 1920)}) {
    UiTestScene ui(window);
    std::vector<RectTransform*> rects;
    // All the rects are made before the one layout pass, as siblings under the root, so this also
    // shows that they do not affect each other.
    for (const Case& c : cases) {
      RectTransform* rect = UiFactory::CreateRect(ui.scene, ui.root(), c.name);
      rect->anchorMin = c.anchorMin;
      rect->anchorMax = c.anchorMax;
      rect->pivot = c.pivot;
      rect->anchoredPosition = c.position;
      rect->sizeDelta = c.size;
      rects.push_back(rect);
    }
    ui.ui.Layout();
    for (std::size_t i = 0; i < cases.size(); ++i) {
      const Case& c = cases[i];
      const bool small = window.x < 1000.f;
      ExpectRect(rects[i]->rect(), small ? c.min540 : c.min1080, small ? c.max540 : c.max1080,
                 c.name + " at " + std::to_string(int(window.x)));
    }
  }
}

TEST(RectLayout, ChildrenAnchorInTheirParentAndInheritItsScale) {
  UiTestScene ui({540, 960});
  RectTransform* panel = UiFactory::CreateRect(ui.scene, ui.root(), "Panel");
  // At factor 0.5 this is 300 x 200 pixels around (270, 480), so (120, 380) to (420, 580).
  panel->Place({0.5f, 0.5f}, {0, 0}, {600, 400});
  RectTransform* corner = UiFactory::CreateRect(ui.scene, panel->transform(), "Corner");
  // The point (0, 1) serves as both anchor and pivot, so the child's top-left corner sits 10 units
  // in and 10 down from the panel's, which is 5 pixels each way.
  corner->Place({0, 1}, {10, -10}, {100, 50});
  RectTransform* fill = UiFactory::CreateRect(ui.scene, panel->transform(), "Fill");
  fill->Stretch();
  ui.ui.Layout();
  ExpectRect(panel->rect(), {120, 380}, {420, 580}, "panel");
  ExpectRect(corner->rect(), {125, 385}, {175, 410}, "child at the panel's top left");
  ExpectRect(fill->rect(), {120, 380}, {420, 580}, "stretched child");

  // Scaling the panel about its centre pivot grows it and everything in it.
  panel->transform().SetLocalScale(glm::vec3(2.f));
  ui.ui.Layout();
  // The centre stays at (270, 480) while the size doubles to 600 x 400 pixels, so the left edge
  // falls at -30: rects are not cut off at the window. The corner child's inset and size double as
  // well, from 5 to 10 and from 50 x 25 to 100 x 50.
  ExpectRect(panel->rect(), {-30, 280}, {570, 680}, "scaled panel");
  ExpectRect(fill->rect(), {-30, 280}, {570, 680}, "stretched child of the scaled panel");
  ExpectRect(corner->rect(), {-20, 290}, {80, 340}, "corner child of the scaled panel");
}

TEST(RectLayout, SetPivotPositionPutsThePivotOnAWindowPoint) {
  UiTestScene ui({540, 960});
  RectTransform* panel = UiFactory::CreateRect(ui.scene, ui.root(), "Panel");
  panel->Place({0.5f, 0.5f}, {50, 20}, {600, 400});
  // With an offset and a scale on the parent, SetPivotPosition has to undo both, as well as the
  // canvas factor, to turn the window point into the marker's own offset.
  panel->transform().SetLocalScale(glm::vec3(1.5f));
  RectTransform* marker = UiFactory::CreateRect(ui.scene, panel->transform(), "Marker");
  marker->Place({0, 0}, {0, 0}, {40, 40});
  ui.ui.Layout();

  marker->SetPivotPosition({100, 200});
  // A second pass works the rect out again from its stored values, so the point only survives if
  // SetPivotPosition wrote it into them.
  ui.ui.Layout();
  EXPECT_NEAR(marker->pivotPosition().x, 100.f, 0.01f);
  EXPECT_NEAR(marker->pivotPosition().y, 200.f, 0.01f);
}

// Gives each test a new row with equal padding and a spacing of 20. With 10 taken off each side,
// children have (50, 870) to (1030, 1050) to share, and the expected numbers below start from
// there.
class LayoutGroupTest : public ::testing::Test {
 protected:
  // A 1000 x 200 group at the centre of a 1080 x 1920 window (factor 1): (40, 860) to (1040, 1060).
  void SetUp() override {
    group = UiFactory::CreateRect(ui.scene, ui.root(), "Row");
    group->Place({0.5f, 0.5f}, {0, 0}, {1000, 200});
    layout = group->gameObject().AddComponent<engine::LayoutGroup>();
    layout->spacing = 20;
    layout->padding = {10, 10, 10, 10};
  }
  // Children are placed in the order they are made here. The size given is what the group uses
  // unless a LayoutElement prefers another.
  RectTransform* Child(const std::string& name, glm::vec2 size) {
    RectTransform* child = UiFactory::CreateRect(ui.scene, group->transform(), name);
    child->sizeDelta = size;
    return child;
  }

  UiTestScene ui{{1080, 1920}};
  RectTransform* group = nullptr;
  engine::LayoutGroup* layout = nullptr;
};

TEST_F(LayoutGroupTest, RowSkipsInactiveAndIgnoredChildrenAndHonoursPreferredSizes) {
  layout->childAlignment = engine::ChildAlignment::MiddleCenter;
  RectTransform* a = Child("A", {200, 100});
  RectTransform* b = Child("B", {10, 10});
  // The preferred 150 x 120 has to win over the 10 x 10 that the child was made with.
  auto* element = b->gameObject().AddComponent<engine::LayoutElement>();
  element->preferredWidth = 150;
  element->preferredHeight = 120;
  RectTransform* hidden = Child("Hidden", {300, 100});
  hidden->gameObject().SetActive(false);
  RectTransform* free = Child("Free", {50, 50});
  free->gameObject().AddComponent<engine::LayoutElement>()->ignoreLayout = true;
  RectTransform* c = Child("C", {100, 100});
  ui.ui.Layout();

  // Inner area x 50..1030, y 870..1050; the block of 200 + 150 + 100 + 2 * 20 = 490 is centred.
  ExpectRect(a->rect(), {295, 910}, {495, 1010}, "A");
  // A starts at 50 + (980 - 490) / 2 = 295 and ends at 495, so B begins 20 further on. Each child
  // is centred in height by itself: B's 120 around 960 gives 900 to 1020.
  ExpectRect(b->rect(), {515, 900}, {665, 1020}, "B with its preferred size");
  ExpectRect(c->rect(), {685, 910}, {785, 1010}, "C");
  ExpectRect(free->rect(), {515, 935}, {565, 985}, "ignored child keeps its own place (the centre)");
}

TEST_F(LayoutGroupTest, AlignmentPlacesTheBlockInTheFreeSpace) {
  struct Case {
    engine::ChildAlignment alignment;
    glm::vec2 firstMin;  // the first of two 100 x 50 children, block 220 wide
  };
  // The block is 100 + 20 + 100 = 220 wide. Aligned right it starts at 1030 - 220 = 810, centred
  // at 50 + (980 - 220) / 2 = 430, and aligned low its top is 1050 - 50 = 1000.
  const std::vector<Case> cases = {
      {engine::ChildAlignment::UpperLeft, {50, 870}},
      {engine::ChildAlignment::UpperRight, {810, 870}},
      {engine::ChildAlignment::MiddleCenter, {430, 935}},
      {engine::ChildAlignment::LowerLeft, {50, 1000}},
      {engine::ChildAlignment::LowerRight, {810, 1000}},
  };
  RectTransform* first = Child("First", {100, 50});
  RectTransform* second = Child("Second", {100, 50});
  for (const Case& c : cases) {
    // The same two children are used for every case, so the next pass has to pick up a new
    // alignment without anything left from the last one.
    layout->childAlignment = c.alignment;
    ui.ui.Layout();
    const std::string what = "alignment " + std::to_string(static_cast<int>(c.alignment));
    ExpectRect(first->rect(), c.firstMin, c.firstMin + glm::vec2(100, 50), what);
    ExpectRect(second->rect(), c.firstMin + glm::vec2(120, 0), c.firstMin + glm::vec2(220, 50), what);
  }
}

TEST_F(LayoutGroupTest, ColumnRunsTopToBottomAndCanStretchAcross) {
  group->sizeDelta = {300, 800};  // (390, 560) to (690, 1360)
  layout->axis = engine::LayoutAxis::Vertical;
  // The uneven padding shows which side each value belongs to: 10 left and right, 20 at the top,
  // none at the bottom.
  layout->padding = {10, 10, 20, 0};
  layout->spacing = 10;
  layout->stretchCrossAxis = true;
  std::vector<RectTransform*> rows;
  for (int i = 0; i < 3; ++i) rows.push_back(Child("Row" + std::to_string(i), {100, 50}));
  ui.ui.Layout();
  for (int i = 0; i < 3; ++i) {
    // The first row starts at 560 + 20 = 580, and each one after it is a height of 50 plus a
    // spacing of 10 lower. Stretching replaces the width of 100 by the inner width, 400 to 680,
    // while the height stays.
    const float top = 580.f + 60.f * static_cast<float>(i);
    ExpectRect(rows[i]->rect(), {400, top}, {680, top + 50}, "row " + std::to_string(i));
  }
}

}  // namespace
