// The hold and the inventory as the game scene builds them from the shipped assets: wired to the
// train, the parts pools and the spawner, shaped by hold.json, and carried through a save and a
// reload of the scene with the parts back in the hold and the money restored.

#include <gtest/gtest.h>

#include "app/GameScene.h"
#include "support/GameSceneRun.h"
#include "game/collection/Inventory.h"
#include "game/collection/Ladle.h"
#include "game/collection/LadleSettings.h"
#include "game/collection/ResourceCollectable.h"
#include "game/collection/ResourceCollectablesPool.h"
#include "game/persistence/DataPersistenceManager.h"
#include "game/resources/ResourcesSpawner.h"
#include "game/train/Train.h"
#include "platform/app/CommandLine.h"
#include "platform/app/DataFolder.h"
#include "platform/app/TextResources.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/spline/SplineWagon.h"

namespace {

// Both tests build the whole game scene and work on its live train, ladle and inventory. The first
// compares the references between them before it runs a frame of its own, then lets a new game
// start. The second adds money and three parts, saves through the persistence manager, loads scene
// 0 and checks the same things again. train() searches the scene at each call, so a pointer it
// returned before a reload must be fetched anew.
struct GameScene : test_support::GameSceneRun {
  GameScene() { Build(); }
  game::Train* train() { return scene.FindFirst<game::Train>(); }
};

TEST(HoldGameScene, TheHoldSitsOnTheTrainsCarAndTheInventoryReachesEveryTaker) {
  GameScene g;
  game::Train* train = g.train();
  ASSERT_NE(train, nullptr);
  ASSERT_NE(train->ladle, nullptr);
  ASSERT_NE(train->inventory, nullptr);
  // Equal addresses mean the ladle and the spline wagon are components of one object, so parts
  // parented below the ladle move with that car.
  EXPECT_EQ(&train->ladle->gameObject(), &train->ladleSplineWagon->gameObject()) << "on the hold car";
  EXPECT_EQ(train->ladle->splineWagon, train->ladleSplineWagon);
  EXPECT_EQ(train->ladle->shaker, train->ladleShaker);
  auto* spawner = g.scene.FindFirst<game::ResourcesSpawner>();
  ASSERT_NE(spawner, nullptr);
  EXPECT_EQ(spawner->playerInventory, train->inventory);
  EXPECT_EQ(spawner->collectablesPool->inventory, train->inventory);
  EXPECT_EQ(spawner->goldCollectablesPool->inventory, train->inventory);
  EXPECT_EQ(train->ladle->_pool, spawner->collectablesPool);
  // The expected sizes come from the same file the scene was built from, so changing the capacity
  // or layout in it does not break this test.
  const game::LadleSettings shipped = game::LadleSettings::Load(g.resources.assetsRoot() / game::LadleSettings::kFile);
  EXPECT_EQ(train->ladle->maxCount, shipped.maxCount);
  EXPECT_EQ(train->ladle->GetLayerAmount(), shipped.width * shipped.length);
  ASSERT_NE(train->ladle->_resourcesParent, nullptr);
  EXPECT_TRUE(train->ladle->_resourcesParent->IsChildOf(train->ladle->transform()));

  g.Frames(60);  // a new game starts
  EXPECT_FLOAT_EQ(train->inventory->money(), 0.f) << "a new game's record carries no money";
  EXPECT_FALSE(train->ladle->IsMax());
}

TEST(HoldGameScene, TheHoldAndTheMoneyComeBackAfterASaveAndAReload) {
  GameScene g;
  g.Frames(60);
  auto* manager = game::DataPersistenceManager::instance;
  ASSERT_NE(manager, nullptr);
  // The record is an optional; without this stop the save below would have no started game behind
  // it.
  ASSERT_TRUE(manager->gameData.has_value());
  game::Train* train = g.train();
  train->inventory->AddResource(game::ResourceType::Gold, 42.5f);
  auto* pool = g.scene.FindFirst<game::ResourcesSpawner>()->collectablesPool;
  const game::ResourceType types[] = {game::ResourceType::Wood, game::ResourceType::Ore, game::ResourceType::Rock};
  // Type, level and value differ for each part (values 2, 3 and 4), so a swapped order or a lost
  // field shows up after the reload.
  for (int i = 0; i < 3; ++i) {
    game::ResourceCollectable* part = pool->GetItem();
    part->SetType(types[i], i, 2.f + static_cast<float>(i));
    train->ladle->TakeResource(part);
  }
  g.Frames(1);  // mid-flight: saved all the same
  manager->SaveGame();

  g.scene.LoadScene(0);
  // These frames must cover both the start of the reloaded scene and the flights of the restored
  // parts, because the last two checks count landed parts only.
  g.Frames(70);
  train = g.train();
  ASSERT_NE(train, nullptr);
  ASSERT_NE(train->ladle, nullptr);
  EXPECT_FLOAT_EQ(train->inventory->money(), 42.5f);
  const auto& parts = train->ladle->resourcesInLadle();
  ASSERT_EQ(parts.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(parts[i]->type, types[i]);
    EXPECT_EQ(parts[i]->typeLevel, i);
    EXPECT_FLOAT_EQ(parts[i]->value, 2.f + static_cast<float>(i));
    // A part with no collider passes as well; what matters is that none is registered with the
    // physics.
    EXPECT_FALSE(parts[i]->collider && parts[i]->collider->registered()) << "the pick-up box cannot take it again";
    EXPECT_EQ(parts[i]->transform().parent(), train->ladle->_resourcesParent);
  }
  EXPECT_EQ(train->ladle->activeResourcesAmount(), 3) << "landed after the reload";
  // 2 + 3 + 4 = 9, a sum that is complete only once all three have landed.
  EXPECT_FLOAT_EQ(train->ladle->currentValue(), 9.f);
}

}  // namespace
