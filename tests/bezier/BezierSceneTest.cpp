#include <gtest/gtest.h>

#include "app/BezierScene.h"
#include "app/BezierSceneDriver.h"
#include "game/collection/ResourcePartsBehaviour.h"
#include "game/collection/ShakeBehaviour.h"
#include "game/playfield/TileTrack.h"
#include "platform/app/CommandLine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"

namespace {

// The scene the command line's --scene bezier-tracks builds, run headless for ten seconds: the
// TileTrack has grown ten times (starting over past its largest shape), both carts have taken
// parts, and every rock that is not shaking right now stands as it was.
TEST(BezierScene, GrowsTheTileTrackAndRunsPartsThroughBothMovers) {
  engine::LogCapture quiet;
  engine::Scene scene;
  app::BuildBezierScene(scene, engine::Options{});
  for (int i = 0; i < 600; ++i) {
    scene.Update(1.f / 60);
    scene.EndFrame();
  }
  auto* driver = scene.FindFirst<app::BezierSceneDriver>();
  ASSERT_NE(driver, nullptr);
  EXPECT_EQ(driver->growths(), 10);
  ASSERT_EQ(driver->lanes.size(), 2u);
  EXPECT_GT(driver->taken(), 20);
  EXPECT_TRUE(quiet.errors().empty()) << quiet.errors().front();

  auto* track = scene.FindFirst<game::TileTrack>();
  EXPECT_LE(track->width.y, app::BezierSceneDriver::kMaxExtent);
  int rails = 0;
  for (engine::Transform* child : track->transform().children()) rails += child->gameObject().name() == "Rail Tile";
  EXPECT_EQ(rails, track->width.x + track->width.y + 1);  // one row, the old ones gone

  auto* shaker = scene.FindFirst<game::ShakeBehaviour>();
  for (const app::BezierSceneDriver::Lane& lane : driver->lanes)
    for (engine::Transform* rock : lane.rocks) {
      bool shaking = false;
      for (const game::ResourceItem& item : shaker->items()) shaking |= item.item == rock->gameObject().id();
      if (!shaking) {
        EXPECT_EQ(rock->localScale(), glm::vec3(1.f));
      }
    }
}

}  // namespace
