// Nobody is stranded: the buying steps show how to earn a price that cannot be paid yet, and after
// the tutorial the hints lead a player with a full unsold hold, with no wagon, or with an upgrade
// waiting, to the station that helps, and in the open menu to the button.

#include <gtest/gtest.h>

#include "game/collection/Ladle.h"
#include "game/flow/tutorial/TutorialArm.h"
#include "game/flow/tutorial/TutorialBuyWagon.h"
#include "game/flow/tutorial/TutorialHints.h"
#include "game/flow/tutorial/TutorialManager.h"
#include "game/menu/MenuBuyButton.h"
#include "game/menu/PricePanel.h"
#include "game/menu/WagonMenuBuyButton.h"
#include "game/stations/TrackBuilding.h"
#include "game/train/Train.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "tutorial/TutorialScene.h"

namespace {

using tutorial_test::TutorialScene;
using Hint = game::TutorialHints::Hint;

void EmptyHold(game::Ladle& ladle) {
  while (ladle.HasResources()) ladle.GetResource();
}

bool Shown(const game::TutorialArm* arm) { return arm && arm->gameObject().activeInHierarchy() && arm->state(); }

// The whole tutorial up to its buying step, with parts in the hold again and no money.
struct AtBuyingStep {
  TutorialScene s;
  game::TutorialParts parts;
  AtBuyingStep() {
    s.parts.panel->SetActive(false);
    s.AddWagon();
    parts = s.Build();
    s.Load(false);
    s.Frames(2);
    s.HoldFor(2.1f);
    s.Collect(1);
    s.Enter();
    s.Frames(40);
    EmptyHold(*s.ladle);
    s.Frames(2);
    s.Leave();
    s.SetMoney(0);
    s.Frames(2);
  }
  const std::string& Card() const { return parts.hints[game::TutorialStrings::kBuyWagon]->text; }
};

TEST(TutorialBuyingStep, UntilThePriceIsThereItShowsHowToEarnIt) {
  AtBuyingStep at;
  TutorialScene& s = at.s;
  ASSERT_EQ(s.manager->currentPanelIndex(), game::TutorialStrings::kBuyWagon);
  for (const game::TrackBuilding* watcher : s.scene.FindAll<game::TrackBuilding>())
    EXPECT_NE(watcher->gameObject().name(), "Tutorial Sell Zone") << "the selling step's watcher went with the step";
  game::TutorialArm* buyHand = at.parts.arms[game::TutorialStrings::kBuyWagon];
  game::TutorialArm* earnHand = at.parts.earnArms[game::TutorialStrings::kBuyWagon];

  // An empty hold and no money: mine on; the train drives, no menu, no hand on a button.
  EXPECT_EQ(at.Card(), game::TutorialStrings::NudgeText(game::TutorialStrings::kEarnMine));
  EXPECT_TRUE(s.train->canAccelerate);
  EXPECT_FALSE(s.parts.panel->activeSelf());
  EXPECT_FALSE(Shown(buyHand));
  EXPECT_FALSE(Shown(earnHand));

  // Parts in the hold: let go at the mill, the hand on it.
  s.Collect(3);
  s.Frames(20);
  EXPECT_EQ(at.Card(), game::TutorialStrings::NudgeText(game::TutorialStrings::kEarnSell));
  EXPECT_TRUE(Shown(earnHand));
  EXPECT_EQ(earnHand->stopAt, s.station);
  EXPECT_TRUE(s.train->canAccelerate);

  // Sold for enough: now the step asks for the purchase, with the menu open and the train held.
  EmptyHold(*s.ladle);
  s.SetMoney(1000);
  s.Frames(20);
  EXPECT_EQ(at.Card(), game::TutorialStrings::Hint(game::TutorialStrings::kBuyWagon));
  EXPECT_TRUE(s.parts.panel->activeSelf());
  EXPECT_FALSE(s.train->canAccelerate);
  EXPECT_TRUE(Shown(buyHand));
  EXPECT_EQ(buyHand->tap, s.button(0).button);
  EXPECT_FALSE(Shown(earnHand));
}

// The tutorial done, the hints on their own: a station for the upgrades beside the mill.
struct AfterTutorial {
  TutorialScene s;
  game::TutorialParts parts;
  game::TrackBuilding* workshop = nullptr;
  explicit AfterTutorial(bool menuOpen) : s() {
    if (!menuOpen) s.parts.panel->SetActive(false);
    workshop = s.scene.CreateObject("Workshop")->AddComponent<game::TrackBuilding>();
    game::TutorialBuilder::Context context{s.train, s.station, &s.menu(), workshop};
    parts = game::TutorialBuilder::Build(s.scene, {}, context);
    s.manager = parts.manager;
    s.Load(true);
    s.Frames(2);
  }
  game::TutorialHints& hints() const { return *parts.nudges; }
  void Seconds(float seconds) { s.Frames(static_cast<int>(seconds * 60.f + 0.5f)); }
};

TEST(TutorialHints, AFullHoldUnsoldForTwentySecondsPointsAtTheMill) {
  AfterTutorial a(false);
  a.s.AddWagon();
  a.s.ladle->maxCount = 3;
  a.s.Collect(3);
  a.Seconds(game::TutorialHints::kUnsoldSeconds - 2.f);
  EXPECT_EQ(a.hints().hint(), Hint::None);
  EXPECT_FALSE(a.hints().card->activeSelf());
  a.Seconds(2.5f);
  EXPECT_EQ(a.hints().hint(), Hint::FullHold);
  EXPECT_TRUE(a.hints().card->activeSelf());
  EXPECT_TRUE(Shown(a.hints().pointArm));
  EXPECT_EQ(a.hints().pointArm->stopAt, a.s.station);
  EmptyHold(*a.s.ladle);  // sold
  a.Seconds(0.5f);
  EXPECT_EQ(a.hints().hint(), Hint::None);
  EXPECT_FALSE(a.hints().card->activeSelf());
}

TEST(TutorialHints, NoWagonLeftLeadsToTheWorkshopAndAWagonThePlayerCanPay) {
  AfterTutorial closed(false);
  closed.s.SetMoney(4);  // less than the cheapest wagon
  closed.Seconds(0.2f);
  EXPECT_EQ(closed.hints().hint(), Hint::NoWagon);
  EXPECT_EQ(closed.hints().pointArm->stopAt, closed.workshop);

  // At the workshop with the menu open, the hand taps the wagon, which costs what the player has.
  AfterTutorial open(true);
  auto& wagon = static_cast<game::WagonMenuBuyButton&>(open.s.button(0));
  wagon._affordableWithoutWagons = true;
  open.s.SetMoney(4);
  open.Seconds(0.2f);
  EXPECT_EQ(wagon.GetCost(0), 4);
  EXPECT_TRUE(wagon.interactable());
  EXPECT_EQ(open.hints().hint(), Hint::NoWagon);
  EXPECT_TRUE(Shown(open.hints().tapArm));
  EXPECT_EQ(open.hints().tapArm->tap, wagon.button);
  wagon.button->Click();
  open.Seconds(0.5f);
  EXPECT_EQ(open.s.train->wagons.size(), 1u);
  EXPECT_EQ(open.hints().hint(), Hint::None);
  EXPECT_EQ(wagon.GetCost(0), 20) << "with a wagon again, the table's price";
}

TEST(TutorialHints, AnUpgradeLeftUnboughtLeadsToItAndNothingShowsDuringTheTutorial) {
  AfterTutorial a(true);
  a.s.AddWagon();
  a.s.SetMoney(1000);
  a.Seconds(game::TutorialHints::kUnboughtSeconds - 2.f);
  EXPECT_EQ(a.hints().hint(), Hint::None);
  a.Seconds(2.5f);
  ASSERT_EQ(a.hints().hint(), Hint::Upgrade);
  ASSERT_TRUE(Shown(a.hints().tapArm));
  EXPECT_EQ(a.hints().tapArm->tap, a.hints().Purchasable()->button);

  TutorialScene running;  // the tutorial at its first step: no hint, however long
  running.AddWagon();
  running.SetMoney(1000);
  game::TutorialParts parts = running.Build();
  running.Load(false);
  running.Frames(60 * 30);
  EXPECT_EQ(parts.nudges->hint(), Hint::None);
}

}  // namespace

namespace {

bool Overlap(const engine::UiRect& a, const engine::UiRect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

TEST(TutorialBuyingStep, TheHandLeavesThePriceItPointsAtInView) {
  for (const glm::vec2 window : {glm::vec2(540.f, 960.f), glm::vec2(1080.f, 1920.f), glm::vec2(390.f, 844.f)}) {
    AtBuyingStep at;
    TutorialScene& s = at.s;
    s.SetMoney(1000);
    engine::UiSystem& ui = s.scene.System<engine::UiSystem>();
    ui.SetWindowSize(window);
    for (int i = 0; i < 40; ++i) {
      ui.HandleInput();
      s.scene.Update(1.f / 60.f);
      ui.BuildDrawList();
      s.scene.EndFrame();
    }
    const game::TutorialArm* hand = at.parts.arms[game::TutorialStrings::kBuyWagon];
    ASSERT_TRUE(Shown(hand));
    const auto* handRect = hand->gameObject().GetComponent<engine::RectTransform>();
    const game::PricePanel* price = s.button(0).pricePanels().at(0);
    const auto* priceRect = price->gameObject().GetComponent<engine::RectTransform>();
    const auto* buttonRect = s.button(0).gameObject().GetComponent<engine::RectTransform>();
    EXPECT_FALSE(Overlap(handRect->rect(), priceRect->rect())) << window.x << " x " << window.y;
    const glm::vec2 tip = hand->screenPoint();
    EXPECT_GE(tip.y, buttonRect->rect().min.y) << "the fingertip still on the button";
    EXPECT_LE(tip.y, buttonRect->rect().max.y);
  }
}

}  // namespace
