// The money counter's point in the world, the flying coins that carry a part's value to the
// second currency, and the "+amount" popup.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "HudScene.h"
#include "game/collection/CollectedResourcesIndicator.h"
#include "game/collection/FlyingPartsUI.h"
#include "game/collection/GoldPartUI.h"
#include "game/collection/Inventory.h"
#include "game/collection/ResourceCollectable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

using hud_test::HudScene;

constexpr int kSpecialGold = 4;

struct CoinScene : HudScene {
  engine::RectTransform* target = nullptr;
  game::Inventory* inventory = nullptr;
  game::FlyingPartsUI* flying = nullptr;
  game::ResourceCollectable* part = nullptr;

  CoinScene() {
    scene.random().Seed(3);
    target = engine::UiFactory::CreateRect(scene, root(), "Money Icon");
    target->Place({0.5f, 1.f}, {-120.f, -60.f}, {100.f, 100.f});
    inventory = scene.CreateObject("Inventory")->AddComponent<game::Inventory>();
    flying = game::FlyingPartsUI::Create(scene, root(), target, inventory);
    part = scene.CreateObject("Part")->AddComponent<game::ResourceCollectable>();
    part->value = 3.f;
    Frame();  // laid out
  }
  float specialGold() const { return inventory->GetAmount(kSpecialGold); }
};

TEST(FlyingParts, TheWorldPointProjectsBackOntoTheMoneyCounter) {
  CoinScene s;
  const glm::vec2 centre = s.target->rect().center();
  const glm::vec3 back = s.camera->WorldToScreen(s.flying->uiPointInWorld);
  EXPECT_NEAR(back.x, centre.x, 0.05f);
  EXPECT_NEAR(back.y, centre.y, 0.05f);
  EXPECT_NEAR(back.z, game::FlyingPartsUI::kWorldPointDepth, 1e-3f);

  // The camera backs away as the track grows: the point follows it in the next frame.
  s.camera->transform().SetPosition({0.f, 30.f, -25.f});
  s.Frame();
  const glm::vec3 moved = s.camera->WorldToScreen(s.flying->uiPointInWorld);
  EXPECT_NEAR(moved.x, centre.x, 0.05f);
  EXPECT_NEAR(moved.y, centre.y, 0.05f);
}

TEST(FlyingParts, ACoinAddsItsValueToTheSecondCurrencyOnceWhenItArrives) {
  CoinScene s;
  s.flying->CreateItem({2.f, 0.f, 3.f}, *s.part);
  auto coins = s.scene.FindAll<game::GoldPartUI>(true);
  ASSERT_EQ(coins.size(), 1u);
  game::GoldPartUI* coin = coins[0];
  const glm::vec3 start = s.camera->WorldToScreen({2.f, 0.f, 3.f});
  EXPECT_LE(glm::distance(coin->screenPosition(), glm::vec2(start)), game::FlyingPartsUI::kStartSpread);
  EXPECT_TRUE(coin->flying());

  s.Seconds(2.f - game::GoldPartUI::kTimeJitter - 0.05f);  // shorter than the shortest flight
  EXPECT_EQ(s.specialGold(), 0.f);
  s.Seconds(0.5f);  // longer than the longest
  EXPECT_EQ(s.specialGold(), 3.f);
  EXPECT_FALSE(coin->flying());
  EXPECT_FALSE(coin->gameObject().activeSelf());
  EXPECT_EQ(s.flying->idleCount(), 1u);
  EXPECT_LE(glm::distance(coin->screenPosition(), s.target->rect().center()),
            game::FlyingPartsUI::kTargetSpread + 12.f);  // within a frame's step of its landing point
  s.Seconds(1.f);
  EXPECT_EQ(s.specialGold(), 3.f);  // counted once
}

TEST(FlyingParts, TheNextCoinComesFromThePoolAndCarriesOnlyItsOwnValue) {
  CoinScene s;
  s.flying->CreateItem({0.f, 0.f, 0.f}, *s.part);
  s.Seconds(2.5f);
  s.part->value = 5.f;
  s.flying->CreateItem({0.f, 0.f, 0.f}, *s.part);
  s.flying->CreateItem({1.f, 0.f, 0.f}, *s.part);  // the pool is empty: a second coin is made
  EXPECT_EQ(s.scene.FindAll<game::GoldPartUI>(true).size(), 2u);
  s.Seconds(2.5f);
  EXPECT_EQ(s.specialGold(), 13.f);
  EXPECT_EQ(s.flying->idleCount(), 2u);
  for (game::GoldPartUI* coin : s.scene.FindAll<game::GoldPartUI>(true)) {
    EXPECT_EQ(coin->value, 0.f);
    EXPECT_EQ(coin->transform().localScale(), glm::vec3(1.f));
  }
}

TEST(CollectedPopup, AddsUpWhileShownAndStartsOverAfterItHides) {
  HudScene s;
  game::CollectedResourcesIndicator* popup = game::CollectedResourcesIndicator::Create(s.scene, s.root(), 44.f);
  s.Frame();
  EXPECT_EQ(popup->transform().localScale(), glm::vec3(0.f));  // hidden until an amount comes
  popup->ChangeValue(5.f);
  s.Seconds(0.1f);
  popup->ChangeValue(7.f);
  EXPECT_EQ(popup->_collectedText->text, "+12");
  s.Seconds(0.4f);
  EXPECT_NEAR(popup->transform().localScale().x, 1.f, 1e-4f);
  EXPECT_NEAR(popup->_collectedText->transform().localScale().x, 1.f, 1e-4f);  // the kick is over
  s.Seconds(1.f);  // nothing more for longer than it stays
  EXPECT_FALSE(popup->isShowing());
  EXPECT_EQ(popup->currentAmount(), 0.f);
  s.Seconds(0.3f);
  EXPECT_EQ(popup->transform().localScale(), glm::vec3(0.f));
  popup->ChangeValue(3.f);
  EXPECT_EQ(popup->_collectedText->text, "+3");
}

}  // namespace
