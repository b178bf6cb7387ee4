#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PlayfieldScene.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "game/playfield/GridSystem.h"

namespace {

using playfield_test::PlayfieldScene;

constexpr float kStep = 0.02f;  // one physics step per frame

struct GrowthCase {
  const char* name;
  int byWidth;   // ExpandWidth argument, 0: none
  int byHeight;  // ExpandHeight argument, 0: none
  glm::ivec2 width, height;
  const char* direction;
};

class TrackGrowth : public ::testing::TestWithParam<GrowthCase> {};

TEST_P(TrackGrowth, GrowsOneSideAndReportsIt) {
  const GrowthCase& c = GetParam();
  PlayfieldScene s;
  s.Load(glm::ivec2(3, 3), glm::ivec2(3, 3), 7);
  std::vector<float> sizes;
  s.track().OnSizeChange.Subscribe([&](float v) { sizes.push_back(v); });
  if (c.byWidth != 0) s.track().ExpandWidth(c.byWidth);
  if (c.byHeight != 0) s.track().ExpandHeight(c.byHeight);
  EXPECT_EQ(s.track().width, c.width);
  EXPECT_EQ(s.track().height, c.height);
  EXPECT_EQ(s.track().expands, 8);
  EXPECT_EQ(s.track().sidesDestroyed, 1);
  EXPECT_EQ(sizes, std::vector<float>{1.f});
  EXPECT_EQ(s.track().GetSize(), 13.f);
  // The buffer is flushed first, so this event waits for the next flush.
  EXPECT_EQ(s.analytics.Trace(),
            (std::vector<std::string>{"flush", std::string("params road_expand total_expand=8 direction=") + c.direction}));
}

INSTANTIATE_TEST_SUITE_P(
    Track, TrackGrowth,
    ::testing::Values(GrowthCase{"Right", 1, 0, {3, 4}, {3, 3}, "right"},
                      GrowthCase{"Left", -1, 0, {4, 3}, {3, 3}, "left"},
                      GrowthCase{"Up", 0, 1, {3, 3}, {4, 3}, "up"},
                      GrowthCase{"Down", 0, -1, {3, 3}, {3, 4}, "down"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Track, EveryFourthSideStartsTheNextCircle) {
  PlayfieldScene s;
  s.Load(glm::ivec2(3, 3), glm::ivec2(3, 3));
  std::vector<std::pair<int, int>> circles;  // (sides grown, circle)
  s.track().OnNextCircleStart.Subscribe([&](int circle) { circles.emplace_back(s.track().sidesDestroyed, circle); });
  for (int i = 0; i < 8; ++i) (i % 2 ? s.track().ExpandWidth(1) : s.track().ExpandHeight(-1));
  EXPECT_EQ(circles, (std::vector<std::pair<int, int>>{{4, 1}, {8, 2}}));
  EXPECT_EQ(s.track().currentCircle(), 2);
}

TEST(Track, WholeRingAtOnce) {
  PlayfieldScene s;
  s.Load(glm::ivec2(3, 3), glm::ivec2(3, 3));
  std::vector<int> circles;
  s.track().OnNextCircleStart.Subscribe([&](int circle) { circles.push_back(circle); });
  s.track().ExpandCircle();
  EXPECT_EQ(s.track().expands, 4);
  EXPECT_EQ(s.track().sidesDestroyed, 4);
  EXPECT_EQ(s.track().width, glm::ivec2(4, 4));
  EXPECT_EQ(s.track().height, glm::ivec2(4, 4));
  EXPECT_EQ(circles, std::vector<int>{1});
  EXPECT_EQ(s.analytics.Trace().back(), "params road_expand total_expand=4 direction=down");
}

TEST(Track, GrowthOfNothingStillRunsEveryStep) {
  PlayfieldScene s;
  s.Load(glm::ivec2(3, 3), glm::ivec2(3, 3));
  int sizeChanges = 0, circles = 0;
  s.track().OnSizeChange.Subscribe([&](float) { ++sizeChanges; });
  s.track().OnNextCircleStart.Subscribe([&](int) { ++circles; });
  s.track().ExpandTrack(glm::ivec2(0), glm::ivec2(0));
  EXPECT_EQ(sizeChanges, 1);
  EXPECT_EQ(circles, 1);  // 0 sides is a multiple of four
  EXPECT_TRUE(s.track().isStretching());
  EXPECT_EQ(s.analytics.Trace().back(), "params road_expand total_expand=0 direction=");
}

TEST(Track, SideOfAPosition) {
  PlayfieldScene s;
  s.Load(glm::ivec2(3, 3), glm::ivec2(3, 3));
  const game::Grid& grid = *game::GridSystem::instance->grid();
  struct Case {
    glm::ivec2 cell;  // relative
    int side;
  };
  for (Case c : {Case{{0, 0}, 2}, Case{{0, 1}, 0}, Case{{0, -4}, 2}, Case{{2, 4}, 0}, Case{{-2, 0}, 2},
                 Case{{-3, 0}, 3}, Case{{-3, 4}, 3}, Case{{3, 0}, 1}, Case{{5, -5}, 1}}) {
    EXPECT_EQ(s.track().GetSideIndex(grid.GetWorldPositionFromCenter(c.cell.x, c.cell.y)), c.side)
        << c.cell.x << "," << c.cell.y;
  }
}

TEST(Track, LoadingGivesTheRoundedShapeAtOnce) {
  PlayfieldScene s;
  s.track().transform().SetPosition(glm::vec3(0.f, 0.5f, 0.f));
  s.Load(glm::ivec2(3, 3), glm::ivec2(3, 3), 12);
  EXPECT_EQ(s.track().expands, 12);
  ASSERT_EQ(s.spline().pointCount(), 9);
  const float y = 0.5f;
  const glm::vec3 rounded[8] = {{1.5f, y, 2.5f},   {2.5f, y, 1.5f},   {2.5f, y, -1.5f}, {1.5f, y, -2.5f},
                                {-1.5f, y, -2.5f}, {-2.5f, y, -1.5f}, {-2.5f, y, 1.5f}, {-1.5f, y, 2.5f}};
  const glm::vec3 corners[8] = {{2.5f, y, 2.5f},   {2.5f, y, 2.5f},   {2.5f, y, -2.5f}, {2.5f, y, -2.5f},
                                {-2.5f, y, -2.5f}, {-2.5f, y, -2.5f}, {-2.5f, y, 2.5f}, {-2.5f, y, 2.5f}};
  for (int i = 0; i < 8; ++i) {
    const engine::SplinePoint& p = s.spline().GetPoint(i);
    EXPECT_EQ(p.position, rounded[i]) << i;
    EXPECT_EQ(i % 2 ? p.tangent : p.tangent2, corners[i]) << i;  // the inner handle sits on the corner
    EXPECT_EQ(p.tangent + p.tangent2, 2.f * p.position) << i;     // mirrored
    EXPECT_EQ(p.type, engine::SplinePointType::SmoothMirrored);
    EXPECT_EQ(s.track().waypoints[i]->position(), corners[i]) << i;
  }
  EXPECT_EQ(s.spline().GetPoint(8), s.spline().GetPoint(0));
  // The markers ride with the track's object and sit in the middle of their side lines.
  EXPECT_EQ(s.track().sidePoints[0]->position(), glm::vec3(0.f, y, 2.5f));
  EXPECT_EQ(s.track().sidePoints[1]->position(), glm::vec3(2.5f, y, 0.f));
  EXPECT_EQ(s.track().sidePoints[2]->position(), glm::vec3(0.f, y, -2.5f));
  EXPECT_EQ(s.track().sidePoints[3]->position(), glm::vec3(-2.5f, y, 0.f));
  // Straight sides: the loop is 4 straight runs of 3 and 4 quarter-circle-like corners.
  EXPECT_GT(s.spline().length(), 4 * 3.0);
  EXPECT_LT(s.spline().length(), 4 * 3.0 + 4 * 2.0);

  game::GameData saved;
  s.track().ExpandWidth(1);
  s.track().SaveData(saved);
  EXPECT_EQ(saved.road.width, glm::ivec2(3, 4));
  EXPECT_EQ(saved.road.height, glm::ivec2(3, 3));
  EXPECT_EQ(saved.expands, 13);
}

// Right growth from extents 3: point 1 goes from x 2.5 to 3.5 over the stretch.
TEST(Track, StretchWaitsThenEasesWithOvershoot) {
  PlayfieldScene s;
  s.Load(glm::ivec2(3, 3), glm::ivec2(3, 3));
  s.Frames(5, kStep);
  const glm::vec3 leftBefore = s.spline().GetPoint(5).position;
  s.track().ExpandWidth(1);

  std::vector<float> x;  // point 1 after every physics step
  for (int step = 0; step < 200 && (s.track().isStretching() || x.empty()); ++step) {
    s.Frame(kStep);
    x.push_back(s.spline().GetPoint(1).position.x);
  }
  const auto firstMove = std::find_if(x.begin(), x.end(), [](float v) { return v != 2.5f; }) - x.begin();
  const auto steps = static_cast<long>(x.size()) - firstMove;
  // 0.4 s of waiting is 20 steps, plus the step that takes the targets.
  EXPECT_GE(firstMove, 20);
  EXPECT_LE(firstMove, 23);
  EXPECT_GE(steps, 48);
  EXPECT_LE(steps, 52);
  EXPECT_GT(*std::max_element(x.begin(), x.end()), 3.5f + 0.05f);  // the ease peaks near 1.11
  EXPECT_EQ(x.back(), 3.5f);
  EXPECT_EQ(s.spline().GetPoint(8), s.spline().GetPoint(0));
  EXPECT_EQ(s.spline().GetPoint(5).position, leftBefore);  // the left side stays put
  EXPECT_FLOAT_EQ(s.track().sidePoints[1]->position().x, 3.5f);
  EXPECT_FLOAT_EQ(s.track().sidePoints[3]->position().x, -2.5f);
}

TEST(Track, SecondGrowthContinuesFromThePartlyStretchedShape) {
  PlayfieldScene s;
  s.Load(glm::ivec2(3, 3), glm::ivec2(3, 3));
  s.track().ExpandWidth(1);
  s.Frames(30, kStep);  // a third into the first stretch
  const float midway = s.spline().GetPoint(1).position.x;
  ASSERT_GT(midway, 2.6f);
  ASSERT_LT(midway, 3.5f);
  s.track().ExpandWidth(1);

  float previous = midway;
  float biggestStep = 0.f;
  while (s.track().isStretching()) {
    s.Frame(kStep);
    const float now = s.spline().GetPoint(1).position.x;
    biggestStep = std::max(biggestStep, std::abs(now - previous));
    previous = now;
  }
  EXPECT_LT(biggestStep, 0.15f);  // the steepest part of a 2-cell ease is ~0.1 per step from the start
  EXPECT_EQ(previous, 4.5f);
  EXPECT_EQ(s.track().width, glm::ivec2(3, 5));
}

TEST(Track, ZeroDurationLandsOnTheTarget) {
  auto settings = playfield_test::TestSettings();
  settings.sizeChangeTime = 0.f;
  PlayfieldScene s(settings);
  s.Load(glm::ivec2(3, 3), glm::ivec2(3, 3));
  s.track().ExpandHeight(1);
  s.Frames(40, kStep);
  EXPECT_FALSE(s.track().isStretching());
  EXPECT_EQ(s.spline().GetPoint(0).position.z, 3.5f);
  EXPECT_EQ(s.track().sidePoints[0]->position().z, 3.5f);
}

TEST(Track, GrowingBeforeTheShapeIsBuiltIsLoggedNotFollowed) {
  engine::LogCapture log;
  engine::Scene scene;
  auto* track = scene.CreateObject("track")->AddComponent<game::TeckTrack>();
  track->ExpandWidth(1);
  EXPECT_EQ(track->width, glm::ivec2(5, 6));
  EXPECT_FALSE(track->isStretching());
  EXPECT_FALSE(log.errors().empty());
}

}  // namespace
