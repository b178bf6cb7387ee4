#include <gtest/gtest.h>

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

// ---- Settings ----------------------------------------------------------------------------------

TEST(PlayfieldSettings, ShippedFileHoldsTheDefaults) {
  engine::LogCapture log;
  const char* assets = std::getenv("LOOPLINE_ASSETS");
  const std::string path = std::string(assets ? assets : "assets") + "/config/playfield.json";
  const game::PlayfieldSettings loaded = game::PlayfieldSettings::Load(path);
  EXPECT_TRUE(log.errors().empty()) << (log.errors().empty() ? "" : log.errors()[0]);
  const game::PlayfieldSettings defaults;
  EXPECT_EQ(loaded.gridWidth, defaults.gridWidth);
  EXPECT_EQ(loaded.startWidth, defaults.startWidth);
  EXPECT_EQ(loaded.startHeight, defaults.startHeight);
  EXPECT_EQ(loaded.offsetToResources, defaults.offsetToResources);
  EXPECT_EQ(loaded.sizeChangeTime, defaults.sizeChangeTime);
  EXPECT_EQ(loaded.floorChangeTime, defaults.floorChangeTime);
  EXPECT_EQ(loaded.roadWidth, defaults.roadWidth);
}

TEST(PlayfieldSettings, RejectionsNameTheFileAndTheEntry) {
  struct Case {
    const char* json;
    const char* logged;  // part of the error line
  };
  for (Case c : {Case{R"({"gridWidth": 30})", "playfield.json: entry \"version\""},
                 Case{R"({"version": 2, "gridWidth": 30})", "playfield.json: entry \"version\" must be 1"},
                 Case{R"({"version": 1, "tileSize": "big"})", "playfield.json: entry \"tileSize\""},
                 Case{R"({"version": 1, "startWidth": [5]})", "playfield.json: entry \"startWidth\""},
                 Case{R"({"version": 1, "sizeChangeTime": -1})", "playfield.json: entry \"sizeChangeTime\""},
                 Case{R"({"version": 1, "gridWidht": 30})", "playfield.json: unknown entry \"gridWidht\""}}) {
    engine::LogCapture log;
    const auto settings = game::PlayfieldSettings::FromJson(nlohmann::json::parse(c.json), "playfield.json");
    ASSERT_EQ(log.errors().size(), 1u) << c.json;
    EXPECT_NE(log.errors()[0].find(c.logged), std::string::npos) << log.errors()[0];
    EXPECT_EQ(settings.gridWidth, 40) << c.json;  // a rejected entry keeps its default
    EXPECT_EQ(settings.tileSize, 1.f) << c.json;
  }
  engine::LogCapture log;
  const auto settings = game::PlayfieldSettings::FromJson(
      nlohmann::json::parse(R"({"version": 1, "gridWidth": 41, "startWidth": [4, 6], "debugLines": true})"), "x");
  EXPECT_TRUE(log.errors().empty());
  EXPECT_EQ(settings.gridWidth, 41);
  EXPECT_EQ(settings.startWidth, glm::ivec2(4, 6));
  EXPECT_TRUE(settings.debugLines);
}

TEST(PlayfieldSettings, UnreadableFileFallsBackToDefaults) {
  engine::LogCapture log;
  const auto settings = game::PlayfieldSettings::Load("/nonexistent/playfield.json");
  EXPECT_EQ(settings.gridWidth, 40);
  ASSERT_EQ(log.errors().size(), 1u);
  EXPECT_NE(log.errors()[0].find("/nonexistent/playfield.json"), std::string::npos);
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
