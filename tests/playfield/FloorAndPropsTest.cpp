#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "PlayfieldScene.h"
#include "game/playfield/FloorExpander.h"
#include "game/playfield/GridSystem.h"
#include "game/playfield/RoadMesh.h"
#include "game/playfield/StationUpdater.h"
#include "game/playfield/UnlockOnRoadExpand.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/spline/SplinePositioner.h"

namespace {

using playfield_test::PlayfieldScene;

glm::vec4 Lawn(PlayfieldScene& s) { return s.playfield.floorMaterial->GetVector("_Lawn"); }

void ExpectNear(glm::vec4 a, glm::vec4 b) {
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(a[i], b[i], 1e-5f) << "component " << i;
}

TEST(FloorExpander, LawnStopsShortOfTheTrack) {
  PlayfieldScene s;  // built at extents 3
  ExpectNear(Lawn(s), glm::vec4(-1.3f, 1.3f, -1.3f, 1.3f));
  ExpectNear(s.playfield.floorExpander->GetSizeForFloor(), glm::vec4(-1.3f, 1.3f, -1.3f, 1.3f));
}

TEST(FloorExpander, RightGrowthEasesOnlyTheRightEdge) {
  PlayfieldScene s;
  s.Load(glm::ivec2(3, 3), glm::ivec2(3, 3));
  s.Frames(70);  // the load's own (empty) change is over
  s.track().ExpandWidth(1);
  std::vector<float> right;
  for (int frame = 0; frame < 150; ++frame) {
    s.Frame();
    const glm::vec4 lawn = Lawn(s);
    EXPECT_NEAR(lawn.x, -1.3f, 1e-6f);
    EXPECT_NEAR(lawn.z, -1.3f, 1e-6f);
    EXPECT_NEAR(lawn.w, 1.3f, 1e-6f);
    right.push_back(lawn.y);
  }
  for (std::size_t i = 1; i < right.size(); ++i) EXPECT_GE(right[i], right[i - 1]) << i;  // no overshoot
  // The change starts with the stretch, after 0.4 s (24 frames), and lasts 1 s (60 frames).
  EXPECT_NEAR(right[20], 1.3f, 1e-6f);
  const float midway = right[24 + 30];
  EXPECT_NEAR(midway, 1.8f, 0.05f);  // in-out cubic is half way at half time
  EXPECT_LT(right[24 + 6] - right[24], right[24 + 33] - right[24 + 27]);  // slow start, fast middle
  EXPECT_FLOAT_EQ(right.back(), 2.3f);
}

TEST(FloorExpander, LoadingEasesFromTheBuiltBoundsToTheLoadedOnes) {
  PlayfieldScene s;
  s.Load(glm::ivec2(5, 5), glm::ivec2(5, 5));
  ExpectNear(Lawn(s), glm::vec4(-1.3f, 1.3f, -1.3f, 1.3f));  // applied at once at progress 0
  s.Frames(30);
  EXPECT_GT(Lawn(s).y, 1.3f);
  EXPECT_LT(Lawn(s).y, 3.3f);
  s.Frames(40);
  ExpectNear(Lawn(s), glm::vec4(-3.3f, 3.3f, -3.3f, 3.3f));
}

// The lawn eases once per frame by the frame's game time: the change takes floorChangeTime of game
// time, starting with the stretch, at any frame time and time scale.
struct FloorClock {
  const char* name;
  float frameTime;
  float timeScale;
};

class FloorTiming : public ::testing::TestWithParam<FloorClock> {};

TEST_P(FloorTiming, ChangeLastsItsGameTime) {
  const FloorClock& c = GetParam();
  PlayfieldScene s;
  s.Load(glm::ivec2(3, 3), glm::ivec2(3, 3));
  s.Frames(70);  // the load's own (empty) change is over
  s.scene.time().SetTimeScale(c.timeScale);
  s.track().ExpandWidth(1);
  const double grown = s.scene.time().time();
  double started = -1.0, settled = -1.0;
  float previous = Lawn(s).y;
  for (int frame = 0; frame < 2000 && settled < 0.0; ++frame) {
    s.Frame(c.frameTime);
    const float right = Lawn(s).y;
    EXPECT_GE(right, previous);
    if (started < 0.0 && right > 1.3f) started = s.scene.time().time();
    if (right == 2.3f) settled = s.scene.time().time();
    previous = right;
  }
  const double frame = std::min(c.frameTime, 0.1f) * c.timeScale;  // game seconds a frame
  ASSERT_GT(started, 0.0);
  ASSERT_GT(settled, 0.0);
  // The change begins in the frame of the stretch's 21st physics step (one takes the targets, 20
  // wait) at progress 0, so the lawn is first seen moving a frame later. Game time left over from
  // the frames before the growth may bring the steps up to one step earlier.
  const double began = started - frame;
  EXPECT_GE(began - grown, 0.40 - 1e-4);
  EXPECT_LE(began - grown, 0.42 + frame + 1e-4);
  EXPECT_GE(settled - began, 1.0 - 1e-4);  // floorChangeTime 1 s in the test settings
  EXPECT_LE(settled - began, 1.0 + frame + 1e-4);
}

INSTANTIATE_TEST_SUITE_P(FloorExpander, FloorTiming,
                         ::testing::Values(FloorClock{"Frames60Hz", 1.f / 60, 1.f}, FloorClock{"Frames30Hz", 1.f / 30, 1.f},
                                           FloorClock{"LongFrames", 0.1f, 1.f},
                                           FloorClock{"Frames60HzTimeScale6", 1.f / 60, 6.f}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Props -------------------------------------------------------------------------------------

struct UnlockFixture : ::testing::Test {
  PlayfieldScene s;
  std::vector<engine::GameObject*> props;
  game::UnlockOnRoadExpand* unlock = nullptr;

  void SetUp() override {
    s.Load(glm::ivec2(3, 3), glm::ivec2(3, 3));
    for (int i = 0; i < 3; ++i) {
      props.push_back(s.scene.CreateObject("prop" + std::to_string(i)));
      props.back()->SetActive(false);
    }
    unlock = s.scene.CreateObject("unlock")->AddComponent<game::UnlockOnRoadExpand>(&s.track(), props);
    s.Frame();  // subscribes at start
  }
};

TEST_F(UnlockFixture, EachGrowthRevealsTheNextProp) {
  s.track().ExpandWidth(1);
  s.track().ExpandHeight(1);
  EXPECT_TRUE(props[0]->activeSelf());
  EXPECT_TRUE(props[1]->activeSelf());
  EXPECT_FALSE(props[2]->activeSelf());
  s.Frames(40);
  s.track().ExpandWidth(-1);
  ASSERT_TRUE(props[2]->activeSelf());
  EXPECT_EQ(props[2]->transform().localScale(), glm::vec3(0.f));
  float peak = 0.f;
  for (int frame = 0; frame < 30; ++frame) {  // 0.5 s
    s.Frame();
    peak = std::max(peak, props[2]->transform().localScale().x);
  }
  EXPECT_GT(peak, 1.f);  // out-back overshoots before settling
  EXPECT_FLOAT_EQ(props[2]->transform().localScale().x, 1.f);
  EXPECT_FALSE(unlock->subscribed());  // every prop has had its turn
  EXPECT_EQ(s.track().OnSizeChange.Count(), 0u);
}

TEST_F(UnlockFixture, WholeRingRevealsOnlyTheLatestCount) {
  s.track().ExpandCircle();  // count 4: index 3 is beyond the list
  for (auto* prop : props) EXPECT_FALSE(prop->activeSelf());
  EXPECT_FALSE(unlock->subscribed());
}

TEST_F(UnlockFixture, DestroyedPropIsSkippedAndTheListenerGoesWithItsObject) {
  s.scene.Destroy(props[0]);
  s.Frame();
  s.track().ExpandWidth(1);  // the entry is gone: nothing to reveal, nothing followed
  EXPECT_TRUE(unlock->subscribed());
  s.scene.Destroy(&unlock->gameObject());
  s.Frame();
  EXPECT_EQ(s.track().OnSizeChange.Count(), 0u);
  s.track().ExpandWidth(1);
  EXPECT_FALSE(props[1]->activeSelf());
}

TEST(StationUpdater, JoinsTheSplineAfterHalfASecond) {
  PlayfieldScene s;
  engine::GameObject* station = s.scene.CreateObject("station");
  auto* positioner = station->AddComponent<engine::SplinePositioner>();
  station->AddComponent<game::StationUpdater>(&s.spline());
  s.Frames(29);
  EXPECT_EQ(positioner->spline(), nullptr);
  s.Frames(2);
  EXPECT_EQ(positioner->spline(), &s.spline());
}

// ---- Road --------------------------------------------------------------------------------------

TEST(RoadMesh, BandFollowsTheTrackFacingUp) {
  PlayfieldScene s;
  const engine::Mesh& mesh = *s.playfield.road->mesh();
  ASSERT_FALSE(mesh.vertices.empty());
  EXPECT_EQ(mesh.indices.size() % 3, 0u);
  const double length = s.spline().length();
  EXPECT_EQ(mesh.vertices.size(), static_cast<std::size_t>(std::ceil(length / 0.25)) * 6);
  for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
    const glm::vec3 a = mesh.vertices[mesh.indices[i]].position;
    const glm::vec3 b = mesh.vertices[mesh.indices[i + 1]].position;
    const glm::vec3 c = mesh.vertices[mesh.indices[i + 2]].position;
    ASSERT_GT(glm::cross(b - a, c - a).y, 0.f) << "triangle " << i / 3;
  }
  // Every vertex lies within half the road's width of the spline, just above it.
  for (const engine::Vertex& v : mesh.vertices) {
    EXPECT_NEAR(v.position.y, 0.03f, 1e-6f);
    const float side = std::max(std::abs(v.position.x), std::abs(v.position.z));
    EXPECT_LE(side, 2.5f + 0.6f + 1e-4f);
  }
}

TEST(RoadMesh, RebuildsOncePerFrameWhileTheTrackStretches) {
  PlayfieldScene s;
  s.Load(glm::ivec2(3, 3), glm::ivec2(3, 3));
  s.Frame();
  const std::size_t before = s.playfield.road->mesh()->vertices.size();
  s.track().ExpandCircle();
  unsigned version = s.playfield.road->mesh()->version();
  int rebuilds = 0;
  for (int frame = 0; frame < 120; ++frame) {
    s.Frame(0.04f);  // two physics steps a frame: 18 spline edits, one rebuild
    const unsigned now = s.playfield.road->mesh()->version();
    EXPECT_LE(now - version, 1u);
    rebuilds += static_cast<int>(now - version);
    version = now;
  }
  EXPECT_GT(rebuilds, 20);
  EXPECT_GT(s.playfield.road->mesh()->vertices.size(), before);  // a longer loop
  s.Frames(5);
  EXPECT_EQ(s.playfield.road->mesh()->version(), version);  // nothing changes, nothing rebuilds
}

TEST(BuildPlayfield, WiresTheTrackToTheGridAndTheFloor) {
  PlayfieldScene s;
  EXPECT_EQ(game::GridSystem::instance, s.playfield.gridSystem);
  EXPECT_EQ(s.track().gridSystem, s.playfield.gridSystem);
  EXPECT_EQ(s.track().waypoints.size(), 8u);
  EXPECT_EQ(s.track().sidePoints.size(), 4u);
  EXPECT_EQ(s.spline().pointCount(), 9);  // the start shape is there before any save is applied
  EXPECT_EQ(s.spline().GetPoint(8), s.spline().GetPoint(0));
  EXPECT_EQ(s.playfield.floorMaterial->shader(), "ground");
  EXPECT_TRUE(s.scene.HasTemplate("Text"));
}

}  // namespace
