// The tutorial's hand and arrow: the hand kept inside the screen's margins wherever the selling
// station is, its fades, its gestures stopping with it, and the arrow's pop and bob.

#include <gtest/gtest.h>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "game/flow/tutorial/TutorialActionOnResourcesSell.h"
#include "game/flow/tutorial/TutorialArm.h"
#include "game/flow/tutorial/TutorialArrow.h"
#include "platform/core/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"
#include "tutorial/TutorialScene.h"

namespace {

using game::TutorialActionOnResourcesSell;
using tutorial_test::TutorialScene;

// Window pixels from the top left: at least 100 from the left and bottom edges, 50 from the right
// and top ones.
void ExpectInsideMargins(glm::vec2 point, glm::vec2 screen) {
  // The limits are inclusive because a clamped point lies exactly on its margin. A 540 × 960
  // screen leaves x from 100 to 490 and y from 50 to 860.
  EXPECT_GE(point.x, 100.f);
  EXPECT_LE(point.x, screen.x - 50.f);
  EXPECT_GE(point.y, 50.f);
  EXPECT_LE(point.y, screen.y - 100.f);
}

// One row for ArmPoint: the expected point is the station plus the offset, with the offset's y
// subtracted because window y grows downward, and then held inside the margins.
struct Placement {
  glm::vec2 station;  // on screen, window pixels from the top left
  glm::vec3 offset;   // y up
  glm::vec2 expected;
};

// The order of the steps shows in the row at y = 900 with an offset of 70: 900 - 70 = 830 lies
// inside the limit of 860 and is kept. Clamping before the offset would give 860 - 70 = 790.
TEST(TutorialArmPlacement, TheFingertipStaysInsideTheMarginsOfEveryEdge) {
  const glm::vec2 screen{540.f, 960.f};
  const Placement cases[] = {
      {{270.f, 480.f}, {0.f, 0.f, 0.f}, {270.f, 480.f}},        // inside: left alone
      {{270.f, 480.f}, {30.f, -30.f, 0.f}, {300.f, 510.f}},     // the offset's y counts upward
      {{0.f, 480.f}, {0.f, 0.f, 0.f}, {100.f, 480.f}},          // left edge
      {{-4000.f, 480.f}, {0.f, 0.f, 0.f}, {100.f, 480.f}},
      {{540.f, 480.f}, {0.f, 0.f, 0.f}, {490.f, 480.f}},        // right edge
      {{270.f, 0.f}, {0.f, 0.f, 0.f}, {270.f, 50.f}},           // top edge
      {{270.f, 960.f}, {0.f, 0.f, 0.f}, {270.f, 860.f}},        // bottom edge
      {{270.f, 900.f}, {0.f, 70.f, 0.f}, {270.f, 830.f}},       // lifted by the offset, inside again
      {{9000.f, 9000.f}, {0.f, 0.f, 0.f}, {490.f, 860.f}},      // bottom right corner
      {{-9000.f, -9000.f}, {0.f, 0.f, 0.f}, {100.f, 50.f}},     // top left corner
  };
  for (const Placement& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.station.x << ", " << c.station.y);
    const glm::vec2 point = TutorialActionOnResourcesSell::ArmPoint(c.station, c.offset, screen);
    EXPECT_NEAR(point.x, c.expected.x, 1e-3f);
    EXPECT_NEAR(point.y, c.expected.y, 1e-3f);
    // Checks the table as well as the function: an expected value typed outside the margins would
    // fail here.
    ExpectInsideMargins(point, screen);
  }
}

TEST(TutorialArmPlacement, TheSellingStepsHandFollowsTheStationAndNeverLeavesTheScreen) {
  const glm::vec3 stations[] = {
      {0.f, 0.f, 100.f},      // straight ahead: the middle of the screen
      {-500.f, 0.f, 100.f},   // far to the left
      {500.f, 0.f, 100.f},
      {0.f, 500.f, 100.f},    // far above
      {0.f, -500.f, 100.f},
      {0.f, 0.f, -100.f},     // behind the camera
  };
  // The point behind the camera is the awkward one, since a perspective projection divides by a
  // negative depth there and mirrors the result; the hand must stay inside even so.
  for (const glm::vec3& at : stations) {
    SCOPED_TRACE(::testing::Message() << at.x << ", " << at.y << ", " << at.z);
    TutorialScene s;
    auto* step = s.Single<TutorialActionOnResourcesSell>();
    auto* arm = s.scene.CreateObject("Arm")->AddComponent<game::TutorialArm>();
    // The arm is handed to the step before Load, so the step has it from its first frame.
    step->_tutorialArm = arm;
    s.station->transform().SetPosition(at);
    s.Load();
    s.Frames(2);
    // Only the margins are checked, against the camera's own screen size, so the test holds
    // whatever the projection makes of each position.
    ExpectInsideMargins(arm->screenPoint(), s.camera->screenSize());
  }
}

TEST(TutorialArm, FadesOutAlongTheOutCubicCurveAndBackIn) {
  TutorialScene s;
  engine::GameObject* object = s.scene.CreateObject("Arm");
  auto* group = object->AddComponent<engine::CanvasGroup>();
  auto* arm = object->AddComponent<game::TutorialArm>();
  // 0.3 s is 18 frames at 60 a second, which sets the frame counts below: 9 is the middle, 9 + 12
  // = 21 is past the end, and so are the 20 of the fade in.
  arm->_alphaChangeTime = 0.3f;
  s.Frame();
  arm->ChangeState(false);
  s.Frames(9);  // half the fade: OutCubic(0.5) = 0.875 of the way
  // OutCubic(t) is 1 - (1 - t)³, so at 0.5 the alpha left is 0.5³ = 0.125. The tolerance leaves
  // room for a frame's difference in when the fade begins.
  EXPECT_NEAR(group->alpha, 0.125f, 0.02f);
  s.Frames(12);
  EXPECT_FLOAT_EQ(group->alpha, 0.f);
  arm->ChangeState(false);  // already hidden: nothing starts
  s.Frames(2);
  EXPECT_FLOAT_EQ(group->alpha, 0.f);
  arm->ChangeState(true);
  s.Frames(20);
  EXPECT_FLOAT_EQ(group->alpha, 1.f);
}

TEST(TutorialArm, ANewFadeStartsFromWhereTheLastOneWas) {
  TutorialScene s;
  engine::GameObject* object = s.scene.CreateObject("Arm");
  auto* group = object->AddComponent<engine::CanvasGroup>();
  auto* arm = object->AddComponent<game::TutorialArm>();
  s.Frame();
  arm->ChangeState(false);
  s.Frames(3);
  const float midway = group->alpha;
  // Without a value strictly between the ends, the comparison after the turn would prove nothing,
  // so the test stops here if the fade has not begun or is already over.
  ASSERT_GT(midway, 0.f);
  ASSERT_LT(midway, 1.f);
  arm->ChangeState(true);
  s.Frame();
  EXPECT_GT(group->alpha, midway) << "turned back up, not down to 0 first";
  s.Frames(30);
  EXPECT_FLOAT_EQ(group->alpha, 1.f);
}

TEST(TutorialArm, TheGestureLoopsWhileActiveAndStopsAtRestWhenDeactivated) {
  // Exactly one flag is set in each case, so each gesture is tested alone.
  struct Gesture {
    bool hold, click, point;
  };
  const Gesture gestures[] = {{true, false, false}, {false, true, false}, {false, false, true}};
  for (const Gesture& g : gestures) {
    SCOPED_TRACE(::testing::Message() << g.hold << g.click << g.point);
    TutorialScene s;
    engine::GameObject* object = s.scene.CreateObject("Arm");
    // Kept inactive until the flags and the hand are set, because the gesture starts when the
    // object becomes active.
    object->SetActive(false);
    engine::RectTransform* hand = engine::UiFactory::CreateRect(s.scene, object->transform(), "Hand");
    auto* arm = object->AddComponent<game::TutorialArm>();
    arm->_hold = g.hold;
    arm->_click = g.click;
    arm->_point = g.point;
    arm->hand = &hand->gameObject();
    // The baseline is taken before activation; the last check compares against it to see that no
    // tween stays behind.
    const std::size_t before = s.scene.tweens().ActiveCount();
    object->SetActive(true);
    EXPECT_GT(s.scene.tweens().ActiveCount(), before);
    s.Frames(20);
    // A gesture may shrink the hand or lift it, so either change counts as movement.
    const bool moved = hand->transform().localScale().x < 0.99f || hand->anchoredPosition.y > 1.f;
    EXPECT_TRUE(moved);
    object->SetActive(false);
    s.Frame();
    // Rest is scale 1 and height 0. The gesture can be cut off at any point of its loop, so the
    // hand has to be put back explicitly.
    EXPECT_FLOAT_EQ(hand->transform().localScale().x, 1.f);
    EXPECT_FLOAT_EQ(hand->anchoredPosition.y, 0.f);
    // A looping tween never ends by itself; one left running would go on moving the hidden hand
    // and pile up with each activation.
    EXPECT_EQ(s.scene.tweens().ActiveCount(), before);
  }
}

TEST(TutorialArrow, EnablePopsItInAndBobsDisablePopsItOutAndPutsItBack) {
  TutorialScene s;
  engine::GameObject* object = s.scene.CreateObject("Arrow");
  object->SetActive(false);
  engine::GameObject* graphic = s.scene.CreateObject("Graphic", &object->transform());
  // A rest height other than 0 tells a return to the start from a plain reset to zero.
  graphic->transform().SetLocalPosition({0.f, 2.f, 0.f});
  auto* arrow = object->AddComponent<game::TutorialArrow>();
  arrow->_arrow = &graphic->transform();
  // 0.25 s is 15 frames, so the 20 frames given to each pop are enough to finish it.
  arrow->SetScaleTime(0.25f);
  object->SetActive(true);
  EXPECT_FALSE(arrow->bobbing()) << "no bob unless asked to play on start";

  arrow->Enable();
  // Enable drops the scale to 0 at once, before a frame has run, so the arrow is not seen at full
  // size before it pops in.
  EXPECT_FLOAT_EQ(object->transform().localScale().x, 0.f);
  s.Frames(20);
  EXPECT_NEAR(object->transform().localScale().x, 1.f, 1e-4f);
  EXPECT_TRUE(arrow->bobbing());
  s.Frames(30);
  // The bob moves the graphic only upward from its rest height, from 2 to at most 3, while the pop
  // scales the parent object, so the two do not disturb each other.
  EXPECT_GT(graphic->transform().localPosition().y, 2.f);
  EXPECT_LE(graphic->transform().localPosition().y, 3.f + 1e-4f);

  arrow->Disable();
  s.Frames(20);
  EXPECT_NEAR(object->transform().localScale().x, 0.f, 1e-4f);
  EXPECT_FALSE(arrow->bobbing());
  // Back at exactly 2: a bob stopped midway must not become the starting height of the next one.
  EXPECT_FLOAT_EQ(graphic->transform().localPosition().y, 2.f);
}

TEST(TutorialArrow, PlaysOnStartWhenSetTo) {
  TutorialScene s;
  engine::GameObject* object = s.scene.CreateObject("Arrow");
  object->SetActive(false);
  engine::GameObject* graphic = s.scene.CreateObject("Graphic", &object->transform());
  auto* arrow = object->AddComponent<game::TutorialArrow>();
  arrow->_arrow = &graphic->transform();
  // Set before activation, which is when the flag is read; bobbing then begins without a call to
  // Enable and before a frame has run.
  arrow->_playAnimationOnStart = true;
  object->SetActive(true);
  EXPECT_TRUE(arrow->bobbing());
}

}  // namespace
