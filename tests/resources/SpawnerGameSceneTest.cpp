// The resource field as the game scene builds it from the shipped assets: the spawner wired to the
// playfield, the pools and the templates, the new game's start, and a reload of the scene (as the
// next level does) that builds a fresh field without leftovers.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/GameScene.h"
#include "support/GameSceneRun.h"
#include "game/playfield/GridSystem.h"
#include "game/playfield/TeckTrack.h"
#include "game/resources/Campaign.h"
#include "game/resources/ResourceVein.h"
#include "game/resources/ResourcesSpawner.h"
#include "platform/app/CommandLine.h"
#include "platform/app/DataFolder.h"
#include "platform/app/TextResources.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace {

struct GameScene : test_support::GameSceneRun {
  GameScene() { Build(); }
  game::ResourcesSpawner* spawner() { return scene.FindFirst<game::ResourcesSpawner>(); }
};

TEST(SpawnerGameScene, FillsTheFirstLevelAndStartsANewGame) {
  GameScene g;
  game::ResourcesSpawner* spawner = g.spawner();
  ASSERT_NE(spawner, nullptr);
  EXPECT_EQ(spawner->gridSystem, game::GridSystem::instance);
  EXPECT_NE(spawner->collectablesPool, nullptr);
  EXPECT_NE(spawner->goldCollectablesPool, spawner->collectablesPool);
  EXPECT_NE(spawner->veinGoldImpactPool, spawner->veinImpactPool);
  EXPECT_NE(spawner->playerInventory, nullptr) << "the veins get the player's inventory";
  g.Frames(60);
  ASSERT_TRUE(spawner->finishedSpawning);
  EXPECT_EQ(spawner->lastResourceCountID(), 40 * 40 - 11 * 11);
  EXPECT_EQ(spawner->currentCircleVeins().size(), 48u);
  EXPECT_TRUE(spawner->hasGameData());  // the new game's record, made after the spawn
  // Fresh veins from the tables: the first ring is level 0 (30, or 45 for ore), times the first
  // level's toughness.
  const game::ResourceVein* first = spawner->currentCircleVeins()[0];
  const game::Campaign campaign = game::Campaign::Load(g.resources.assetsRoot() / game::Campaign::kFile);
  EXPECT_GE(first->maxDurability, std::round(30.f * static_cast<float>(campaign.At(0).toughness)));
  EXPECT_FLOAT_EQ(first->durability, first->maxDurability);
  for (const std::string& line : g.log.errors())  // the scene has no advertising service; nothing else complains
    EXPECT_EQ(line.rfind("ADS:", 0), 0u) << line;
}

TEST(SpawnerGameScene, AReloadBuildsAFreshField) {
  GameScene g;
  g.Frames(60);
  g.scene.input().TapKey("e");
  g.Frames(1);
  game::TeckTrack* track = g.scene.FindFirst<game::TeckTrack>();
  ASSERT_NE(track, nullptr);
  EXPECT_EQ(track->width, glm::ivec2(6, 6));
  g.scene.LoadScene(0);
  g.Frames(1);
  game::ResourcesSpawner* spawner = g.spawner();
  ASSERT_NE(spawner, nullptr);
  EXPECT_FALSE(spawner->finishedSpawning);
  g.Frames(60);
  EXPECT_TRUE(spawner->finishedSpawning);
  EXPECT_EQ(spawner->lastResourceCountID(), 40 * 40 - 11 * 11);
  EXPECT_EQ(g.scene.FindAll<game::ResourcesSpawner>().size(), 1u);
  EXPECT_EQ(g.scene.FindFirst<game::TeckTrack>()->width, glm::ivec2(5, 5));
  EXPECT_EQ(g.scene.FindAll<game::ResourceVein>(true).size(), static_cast<std::size_t>(40 * 40 - 11 * 11));
}

}  // namespace
