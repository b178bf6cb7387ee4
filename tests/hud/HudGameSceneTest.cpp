// The HUD as the game scene builds it from the shipped assets: the money, gold, wagon and hold
// counters wired to the inventory, the train and the hold, the flying coins' widget handed to the
// parts pools, and a HUD that lets the finger through to the field.

#include <gtest/gtest.h>

#include <string>

#include "app/GameScene.h"
#include "game/collection/CapacityCounter.h"
#include "game/collection/FlyingPartsUI.h"
#include "game/collection/Inventory.h"
#include "game/collection/InventoryPanel.h"
#include "game/collection/InventoryResourceIndicator.h"
#include "game/collection/Ladle.h"
#include "game/collection/ResourceCollectablesPool.h"
#include "game/train/Train.h"
#include "game/train/WagonsCounter.h"
#include "platform/app/CommandLine.h"
#include "platform/app/DataFolder.h"
#include "platform/app/TextResources.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiSystem.h"
#include "support/GameSceneRun.h"

namespace {

struct GameScene : test_support::GameSceneRun {
  GameScene() { Build(); }
  void Frames(int count) { FramesWithInterface(count); }  // the counters animate in the interface passes
  game::Train* train() { return scene.FindFirst<game::Train>(); }
  game::InventoryPanel* panel() { return scene.FindFirst<game::InventoryPanel>(); }
  std::string money() { return panel()->Indicator(0)->counter->text; }
};

TEST(HudGameScene, TheCountersShowTheInventoryTheHoldAndTheWagons) {
  GameScene g;
  g.Frames(60);  // a new game has started
  game::Train* train = g.train();
  ASSERT_NE(train, nullptr);
  ASSERT_NE(train->inventory, nullptr);
  ASSERT_NE(train->ladle, nullptr);
  ASSERT_NE(g.panel(), nullptr);
  EXPECT_EQ(train->inventory->panel, g.panel());
  EXPECT_EQ(g.money(), "0");

  train->inventory->AddResource(game::ResourceType::Gold, 1234.f);
  train->inventory->AddResource(game::ResourceType::SpecialGold, 7.f);
  g.Frames(60);
  EXPECT_EQ(g.money(), "1.2K");
  EXPECT_EQ(g.panel()->Indicator(4)->counter->text, "7");

  auto* hold = g.scene.FindFirst<game::CapacityCounter>();
  ASSERT_NE(hold, nullptr);
  EXPECT_EQ(hold->_ladle, train->ladle);
  EXPECT_EQ(hold->_maxCapacityText->text, "/" + std::to_string(train->ladle->maxCount));

  auto* wagons = g.scene.FindFirst<game::WagonsCounter>();
  ASSERT_NE(wagons, nullptr);
  EXPECT_EQ(wagons->_wagonsText->text,
            std::to_string(train->wagons.size()) + "/" + std::to_string(train->maxWagons));
}

TEST(HudGameScene, GoldPartsAimAtTheMoneyCounterAndTheFingerGoesThroughTheHud) {
  GameScene g;
  g.Frames(2);
  auto* flying = g.scene.FindFirst<game::FlyingPartsUI>();
  ASSERT_NE(flying, nullptr);
  for (game::ResourceCollectablesPool* pool : g.scene.FindAll<game::ResourceCollectablesPool>(true))
    EXPECT_EQ(pool->uiPartsPool, flying) << pool->gameObject().name();
  EXPECT_NE(flying->uiPointInWorld, glm::vec3(0.f));

  engine::UiSystem& ui = g.scene.System<engine::UiSystem>();
  const glm::vec2 onMoney = engine::UiFactory::RectOf(*g.panel()).rect().center();
  EXPECT_FALSE(ui.IsOverInterface(onMoney));
  const glm::vec2 onHold = engine::UiFactory::RectOf(*g.scene.FindFirst<game::CapacityCounter>()).rect().center();
  EXPECT_FALSE(ui.IsOverInterface(onHold));
}

}  // namespace
