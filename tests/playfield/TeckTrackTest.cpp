#include <gtest/gtest.h>

#include <limits>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "PlayfieldScene.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "game/playfield/GridSystem.h"
#include "platform/core/Component.h"
#include "platform/spline/Spline.h"

namespace {

using playfield_test::PlayfieldScene;

constexpr float kStep = 0.02f;  // one physics step per frame

// Reads the x of the track's spline point 1 at every physics step, however many steps a frame
// takes. Physics callbacks run before the step's routines, so reading j shows the shape left by
// the j-th step since the probe started.
class StepProbe : public engine::Component {
 public:
  explicit StepProbe(const engine::Spline* spline) : _spline(spline) {}
  std::vector<float> x;

 protected:
  void FixedUpdate() override { x.push_back(_spline->GetPoint(1).position.x); }

 private:
  const engine::Spline* _spline;
};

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
  std::vector<game::TrackSize> sizes;
  s.track().OnSizeChange.Subscribe([&](const game::TrackSize& size) { sizes.push_back(size); });
  if (c.byWidth != 0) s.track().ExpandWidth(c.byWidth);
  if (c.byHeight != 0) s.track().ExpandHeight(c.byHeight);
  EXPECT_EQ(s.track().width, c.width);
  EXPECT_EQ(s.track().height, c.height);
  EXPECT_EQ(s.track().expands, 8);
  EXPECT_EQ(s.track().sidesDestroyed, 1);
  ASSERT_EQ(sizes.size(), 1u);
  EXPECT_EQ(sizes[0].width, c.width) << "the event carries the new size";
  EXPECT_EQ(sizes[0].height, c.height);
  EXPECT_EQ(sizes[0].circle, 0);
  EXPECT_EQ(sizes[0].growths, 1);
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

TEST(Track, TheSizeChangeOfAFourthSideAlreadyCarriesTheCircleItStarts) {
  PlayfieldScene s;
  s.Load(glm::ivec2(3, 3), glm::ivec2(3, 3));
  std::vector<std::pair<int, int>> seen;  // (growths, circle) per OnSizeChange
  std::vector<int> circleWhenSized;  // the track's own circle at each OnSizeChange
  s.track().OnSizeChange.Subscribe([&](const game::TrackSize& size) {
    seen.emplace_back(size.growths, size.circle);
    circleWhenSized.push_back(s.track().currentCircle());
  });
  for (int i = 0; i < 5; ++i) s.track().ExpandWidth(1);
  EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{1, 0}, {2, 0}, {3, 0}, {4, 1}, {5, 1}}));
  EXPECT_EQ(circleWhenSized, (std::vector<int>{0, 0, 0, 0, 1})) << "OnSizeChange still comes before OnNextCircleStart";
}

TEST(Track, DirectionOfAGrowthTakesTheFirstMatchInOrderDownUpRightLeft) {
  struct Case {
    glm::ivec2 width, height;
    std::string direction;
  };
  const std::vector<Case> cases = {
      {{0, 0}, {0, 1}, "down"}, {{0, 0}, {1, 0}, "up"},   {{0, 1}, {0, 0}, "right"}, {{1, 0}, {0, 0}, "left"},
      {{0, 0}, {0, 0}, ""},     {{1, 1}, {1, 1}, "down"}, {{1, 0}, {1, 0}, "up"},    {{1, 1}, {0, 0}, "right"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(game::TeckTrack::CalculateDirectionForEvent(c.width, c.height), c.direction)
        << c.width.x << "," << c.width.y << " / " << c.height.x << "," << c.height.y;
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

// The counters stop at the end of an int32 instead of wrapping (the sanitizers stop the test at a
// signed overflow): a save cannot hold such a count any more, but a debug key held long enough could.
TEST(Track, TheExpansionCountersNeverOverflow) {
  PlayfieldScene s;
  s.Load(glm::ivec2(3, 3), glm::ivec2(3, 3));
  s.track().expands = std::numeric_limits<int>::max() - 2;
  s.track().sidesDestroyed = std::numeric_limits<int>::max() - 1;
  s.track().ExpandCircle();
  EXPECT_EQ(s.track().expands, std::numeric_limits<int>::max());
  EXPECT_EQ(s.track().sidesDestroyed, std::numeric_limits<int>::max());
  EXPECT_EQ(s.track().width, glm::ivec2(4, 4));
}

TEST(Track, GrowthOfNothingStillRunsEveryStep) {
  PlayfieldScene s;
  s.Load(glm::ivec2(3, 3), glm::ivec2(3, 3));
  int sizeChanges = 0, circles = 0;
  s.track().OnSizeChange.Subscribe([&](const game::TrackSize&) { ++sizeChanges; });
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
  const game::Grid& grid = *s.playfield.gridSystem->grid();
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

// The track finds sides on the grid it was built with, even while another scene's grid system is
// the published instance.
TEST(Track, SidesComeFromItsOwnGridNotTheInstance) {
  PlayfieldScene s;
  s.Load(glm::ivec2(3, 3), glm::ivec2(3, 3));
  engine::Scene other;
  auto* decoy = other.CreateObject("grid")->AddComponent<game::GridSystem>(10, 10, 2.f);
  ASSERT_EQ(game::GridSystem::instance, decoy);
  const game::Grid& grid = *s.playfield.gridSystem->grid();
  EXPECT_EQ(s.track().GetSideIndex(grid.GetWorldPositionFromCenter(0, 1)), 0);
  EXPECT_EQ(s.track().GetSideIndex(grid.GetWorldPositionFromCenter(3, 0)), 1);
  EXPECT_EQ(s.track().GetSideIndex(grid.GetWorldPositionFromCenter(-3, 0)), 3);
}

// A track without its grid system does not borrow the published one's cell size.
TEST(Track, WithoutItsGridItRefusesToBuild) {
  engine::LogCapture log;
  engine::Scene scene;
  scene.CreateObject("grid")->AddComponent<game::GridSystem>(40, 40, 2.f);
  engine::GameObject* object = scene.CreateObject("track");
  auto* spline = object->AddComponent<engine::Spline>();
  auto* track = object->AddComponent<game::TeckTrack>();
  track->SetSpline(spline);
  for (int i = 0; i < game::TeckTrack::kWaypointCount; ++i) track->waypoints.push_back(&scene.CreateObject("w")->transform());
  for (int i = 0; i < game::TeckTrack::kSideCount; ++i) track->sidePoints.push_back(&scene.CreateObject("s")->transform());
  track->Initialize();
  EXPECT_EQ(spline->pointCount(), 0);
  ASSERT_EQ(log.errors().size(), 1u);
  EXPECT_NE(log.errors()[0].find("track: needs a grid system"), std::string::npos) << log.errors()[0];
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

// ---- The stretch, at every frame rate ------------------------------------------------------------

// How the frames run: the real time of one frame and the time scale. The stretch is a physics-step
// animation, so it must look the same whether a frame takes no step, one, or ten.
struct Clock {
  const char* name;
  float frameTime;
  float timeScale;
  float gameFrame() const { return std::min(frameTime, 0.1f) * timeScale; }  // game seconds a frame
};

class TrackStretch : public ::testing::TestWithParam<Clock> {
 protected:
  void SetUp() override {
    s.Load(glm::ivec2(3, 3), glm::ivec2(3, 3));
    s.Frames(5, kStep);
    s.scene.time().SetTimeScale(GetParam().timeScale);
    probe = s.scene.CreateObject("probe")->AddComponent<StepProbe>(&s.spline());
  }
  void Frame() { s.Frame(GetParam().frameTime); }
  // Frames until `seconds` of game time have passed.
  void RunFor(double seconds) {
    const double end = s.scene.time().time() + seconds;
    while (s.scene.time().time() < end - 1e-6) Frame();
  }
  void RunUntilSettled() {
    for (int frame = 0; frame < 2000 && s.track().isStretching(); ++frame) Frame();
    RunFor(0.1);  // the probe reads the last step's shape at the step after it
  }

  PlayfieldScene s;
  StepProbe* probe = nullptr;
};

// Right growth from extents 3: point 1 goes from x 2.5 to 3.5 over the stretch.
TEST_P(TrackStretch, WaitsThenEasesWithOvershootStepByStep) {
  const glm::vec3 leftBefore = s.spline().GetPoint(5).position;
  s.track().ExpandWidth(1);
  RunUntilSettled();
  ASSERT_FALSE(s.track().isStretching());

  const std::vector<float>& x = probe->x;  // x[j]: the shape after j physics steps since the growth
  const long firstMove = std::find_if(x.begin(), x.end(), [](float v) { return v != 2.5f; }) - x.begin();
  // A step takes the targets, 0.4 s of waiting is 20 more, the next step moves: the same steps at
  // every frame time.
  EXPECT_EQ(firstMove, 22);

  // From there every physics step advances the ease by one step of 0.02 s over sizeChangeTime 1 s,
  // s = 1 + 2.8 u^3 + 1.8 u^2 with u = e - 1, and the step past the end lands on the target.
  float e = 0.f;
  long j = firstMove;
  for (; j < static_cast<long>(x.size()); ++j) {
    e += kStep / 1.f;
    if (e > 1.f) break;
    const float u = e - 1.f;
    ASSERT_NEAR(x[j], 2.5f + (1.f + 2.8f * u * u * u + 1.8f * u * u), 1e-5f) << "step " << j - firstMove + 1;
  }
  const long steps = j - firstMove;
  EXPECT_GE(steps, 49);
  EXPECT_LE(steps, 50);
  ASSERT_LT(j, static_cast<long>(x.size()));
  for (; j < static_cast<long>(x.size()); ++j) ASSERT_EQ(x[j], 3.5f) << "step " << j - firstMove + 1;
  EXPECT_GT(*std::max_element(x.begin(), x.end()), 3.5f + 0.05f);  // the ease peaks near 1.11

  EXPECT_EQ(s.spline().GetPoint(8), s.spline().GetPoint(0));
  EXPECT_EQ(s.spline().GetPoint(5).position, leftBefore);  // the left side stays put
  EXPECT_FLOAT_EQ(s.track().sidePoints[1]->position().x, 3.5f);
  EXPECT_FLOAT_EQ(s.track().sidePoints[3]->position().x, -2.5f);
}

TEST_P(TrackStretch, SecondGrowthContinuesFromThePartlyStretchedShape) {
  s.track().ExpandWidth(1);
  for (int frame = 0; frame < 2000 && s.spline().GetPoint(1).position.x <= 3.f; ++frame) Frame();
  const float midway = s.spline().GetPoint(1).position.x;  // a third or more into the first stretch
  ASSERT_LT(midway, 3.5f);
  s.track().ExpandWidth(1);
  const std::size_t from = probe->x.size();
  RunUntilSettled();

  float previous = midway;
  float biggestStep = 0.f;
  for (std::size_t j = from; j < probe->x.size(); ++j) {
    biggestStep = std::max(biggestStep, std::abs(probe->x[j] - previous));
    previous = probe->x[j];
  }
  // The steepest step of the ease moves 0.096 of the way; a jump back to the old start or on to the
  // target would move several times that.
  EXPECT_LT(biggestStep, 0.1f * (4.5f - midway));
  EXPECT_EQ(previous, 4.5f);
  EXPECT_EQ(s.spline().GetPoint(1).position.x, 4.5f);
  EXPECT_EQ(s.track().width, glm::ivec2(3, 5));
}

TEST_P(TrackStretch, ZeroDurationLandsOnTheTarget) {
  s.track().sizeChangeTime = 0.f;
  s.track().ExpandHeight(1);
  RunFor(0.8);
  EXPECT_FALSE(s.track().isStretching());
  EXPECT_EQ(s.spline().GetPoint(0).position.z, 3.5f);
  EXPECT_EQ(s.track().sidePoints[0]->position().z, 3.5f);
}

INSTANTIATE_TEST_SUITE_P(
    Track, TrackStretch,
    ::testing::Values(Clock{"OneStepAFrame", kStep, 1.f},
                      Clock{"Frames60Hz", 1.f / 60, 1.f},    // no step in one frame of six
                      Clock{"Frames30Hz", 1.f / 30, 1.f},    // one or two steps a frame
                      Clock{"LongFrames", 0.1f, 1.f},        // five steps a frame
                      Clock{"Frames60HzTimeScale6", 1.f / 60, 6.f},  // five steps a frame
                      Clock{"Frames30HzTimeScale6", 1.f / 30, 6.f},  // ten steps a frame
                      Clock{"LongFramesTimeScale6", 0.1f, 6.f}),     // thirty steps a frame
    [](const auto& info) { return std::string(info.param.name); });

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
