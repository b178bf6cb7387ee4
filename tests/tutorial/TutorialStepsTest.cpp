// The tutorial's steps one at a time (each the only step of a manager) and the whole tutorial as
// the builder makes it: what completes each step and what does not, the menu restricted and freed
// around the buying steps, the train held and let go, and the completion flag.

#include <gtest/gtest.h>

#include <vector>

#include "game/collection/Ladle.h"
#include "game/flow/tutorial/TutorialActionHoldToMove.h"
#include "game/flow/tutorial/TutorialActionMergeWagons.h"
#include "game/flow/tutorial/TutorialActionOnResourcesSell.h"
#include "game/flow/tutorial/TutorialActionTakeResources.h"
#include "game/flow/tutorial/TutorialArm.h"
#include "game/flow/tutorial/TutorialBuyWagon.h"
#include "game/menu/MenuBuyButton.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "tutorial/TutorialScene.h"

namespace {

using tutorial_test::TutorialScene;

// Index order is that of the menu: 0 buys a wagon, 1 merges, 2 raises the speed. The vector is
// compared whole with ButtonsReact, so a menu with another number of buttons would fail the
// comparison as well.
const std::vector<bool> kAll{true, true, true, true};

// Plays the sale. The station in the scene is a bare track building, so a test has to take the
// parts out itself, one by one, and the returned parts are dropped.
void EmptyHold(game::Ladle& ladle) {
  while (ladle.HasResources()) ladle.GetResource();
}

// ---- Driving ---------------------------------------------------------------------------------------

struct Holds {
  std::vector<float> seconds;  // held, with a release of a third of a second after each
  bool completes;
  // Expected share of the 2 s still to be held: 1.5 s held leaves 1 - 1.5 / 2 = 0.25, and 2 s
  // leaves 0.
  float fill;
};

// HoldFor turns seconds into frames at 60 a second, so 1.5 s and 0.5 s make 90 + 30 = 120 frames.
// One frame is 1/120 of the fill, about 0.008, and the tolerance of 0.02 forgives two frames lost
// at the edges of a hold.
TEST(TutorialHoldToMove, HoldingTimeAddsUpOverSeveralHolds) {
  const Holds cases[] = {
      {{1.5f, 0.5f}, true, 0.f},          // the example: 2 s in two holds, the fill at 0
      {{2.f}, true, 0.f},
      {{1.f, 0.5f}, false, 0.25f},        // releasing keeps what was held
      {{0.5f, 0.5f, 0.5f}, false, 0.25f},
      {{0.5f, 0.5f, 0.5f, 0.5f}, true, 0.f},
  };
  for (const Holds& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.seconds));
    // A new scene for each case, so completions starts at 0 and no held time carries over from the
    // case before.
    TutorialScene s;
    auto* step = s.Single<game::TutorialActionHoldToMove>();
    engine::Image* fill = s.scene.CreateObject("Fill")->AddComponent<engine::Image>();
    step->_fill = fill;
    s.Load();
    s.Frames(2);
    for (float held : c.seconds) {
      s.HoldFor(held);
      // HoldFor already releases at its end; this call adds 20 released frames, in which the fill
      // must neither run on nor go back.
      s.HoldFor(1.f / 3.f, false);
    }
    // An exact count, so a step that raised onComplete twice would fail too.
    EXPECT_EQ(s.completions, c.completes ? 1 : 0);
    EXPECT_NEAR(fill->fillAmount, c.fill, 0.02f);
  }
}

TEST(TutorialHoldToMove, TheHandShowsWhileReleasedAndHidesWhileHeld) {
  TutorialScene s;
  auto* step = s.Single<game::TutorialActionHoldToMove>();
  auto* arm = s.scene.CreateObject("Arm")->AddComponent<game::TutorialArm>();
  step->_tutorialArm = arm;
  s.Load();
  s.Frames(2);
  EXPECT_TRUE(arm->state());
  s.Hold(true);
  s.Frames(10);
  EXPECT_FALSE(arm->state());
  s.Hold(false);
  s.Frames(2);
  EXPECT_TRUE(arm->state());
}

// ---- Collecting ------------------------------------------------------------------------------------

struct Fills {
  std::vector<int> counts;  // the hold's fill as it changes
  bool completes;
};

// The cases tell the latest fill from a running total: 1 and 2 add up to 3 and still do not
// complete, while a single jump to 5 does, so passing the needed count is as good as meeting it.
TEST(TutorialTakeResources, CompletesWhenTheHoldReachesTheNeededCount) {
  const Fills cases[] = {
      {{1, 2}, false},
      {{1, 2, 3}, true},
      {{5}, true},
      {{2, 1, 2}, false},  // a fill that falls again is not a fill reached
  };
  for (const Fills& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.counts));
    TutorialScene s;
    auto* step = s.Single<game::TutorialActionTakeResources>();
    step->_neededResources = 3;
    s.Load();
    // Raised on the event with no part in the hold, so the step has to go by the number it is
    // handed and not by what the hold contains.
    for (int count : c.counts) s.ladle->OnCapacityChange.Raise(count);
    EXPECT_EQ(s.completions, c.completes ? 1 : 0);
  }
}

TEST(TutorialTakeResources, RealPartsCompleteItAndTheEndedStepNoLongerListens) {
  TutorialScene s;
  auto* step = s.Single<game::TutorialActionTakeResources>();
  step->_neededResources = 2;
  s.Load();
  s.Collect(1);
  EXPECT_EQ(s.completions, 0);
  s.Collect(1);
  EXPECT_EQ(s.completions, 1);
  EXPECT_TRUE(s.manager->isCompleted());
  // The panel hid and ended its step: the hold's event no longer reaches it.
  step->completeState = false;
  // With completeState cleared, that flag can no longer hide a second completion. This third part
  // is beyond the needed 2, so a step still subscribed would raise onComplete again and the count
  // would be 2.
  s.Collect(1);
  EXPECT_EQ(s.completions, 1);
}

// ---- Selling ---------------------------------------------------------------------------------------

TEST(TutorialOnResourcesSell, TheStationBeforeAnythingWasCollectedDoesNotComplete) {
  // 90 frames at the station are more than twice the 40 after which a loaded train is stopped in
  // the tests below, so neither a late completion nor a late stop slips past the checks.
  TutorialScene s;
  s.Single<game::TutorialActionOnResourcesSell>();
  s.Load();
  s.Enter();
  s.Frames(90);
  EXPECT_EQ(s.completions, 0);
  EXPECT_TRUE(s.train->canAccelerate);
}

TEST(TutorialOnResourcesSell, WithALoadTheTrainIsStoppedAndTheSaleCompletesIt) {
  TutorialScene s;
  auto* step = s.Single<game::TutorialActionOnResourcesSell>();
  s.Load();
  s.Collect(2);
  EXPECT_TRUE(step->hasResources);
  s.Enter();
  // 12 frames are 0.2 s and the next 20 bring it to about 0.53 s; the stopping delay has to end
  // between the two. A changed delay needs new frame counts here and in the tests that wait 40
  // frames.
  s.Frames(12);  // inside _delayToStop
  EXPECT_TRUE(s.train->canAccelerate);
  s.Frames(20);
  EXPECT_FALSE(s.train->canAccelerate) << "stopped at the station";
  EXPECT_EQ(s.completions, 0) << "the load is still in the hold";
  EmptyHold(*s.ladle);  // the station takes it
  s.Frames(2);
  EXPECT_EQ(s.completions, 1);
  EXPECT_FALSE(s.train->canAccelerate) << "it stays for the buying steps";
}

// The stop must not outlive the visit: a train held after rolling out with its load could not
// drive back to sell it.
TEST(TutorialOnResourcesSell, ATrainThatRollsOutBeforeTheSaleIsLetGoAndCompletesOnItsNextVisit) {
  TutorialScene s;
  s.Single<game::TutorialActionOnResourcesSell>();
  s.Load();
  s.Collect(1);
  s.Enter();
  s.Frames(40);
  ASSERT_FALSE(s.train->canAccelerate);
  s.Leave();
  s.Frames(2);
  EXPECT_TRUE(s.train->canAccelerate);
  EXPECT_EQ(s.completions, 0);
  s.Enter();
  s.Frames(40);
  EmptyHold(*s.ladle);
  s.Frames(2);
  EXPECT_EQ(s.completions, 1);
}

// The hold is already empty when the train enters, as in the first selling test, yet here the
// visit completes the step. The difference is the part seen earlier, which the step has to
// remember after it is gone.
TEST(TutorialOnResourcesSell, PartsHeldEarlierInTheStepCountAfterTheHoldWasEmptied) {
  TutorialScene s;
  s.Single<game::TutorialActionOnResourcesSell>();
  s.Load();
  s.Collect(1);
  s.Frames(2);
  EmptyHold(*s.ladle);
  s.Enter();
  s.Frames(40);
  EXPECT_EQ(s.completions, 1);
}

// ---- Buying a wagon and merging --------------------------------------------------------------------

TEST(TutorialBuyWagon, OnlyTheWagonButtonReactsUntilTheWagonIsBought) {
  TutorialScene s;
  s.Single<game::TutorialBuyWagon>();
  s.Load();
  s.Frames(2);
  EXPECT_EQ(s.ButtonsReact(), (std::vector<bool>{true, false, false, false}));
  // Enough for the speed upgrade too: the same button reaches level 2 at the end of the test,
  // after the wagon has been paid for. The refusal in between therefore comes from the restriction
  // and not from the price.
  s.SetMoney(1000);
  s.Frames(2);
  EXPECT_FALSE(s.train->canAccelerate) << "held while the wagon can be bought";
  s.button(2).button->Click();  // speed: refused
  EXPECT_EQ(s.button(2).CurrentLevel(), 1);
  EXPECT_EQ(s.completions, 0);

  s.button(0).button->Click();
  // No frame runs between the click and these checks, so the wagon, the completion, the freed
  // buttons and the released train all have to follow within the click itself.
  EXPECT_EQ(s.train->wagons.size(), 1u);
  EXPECT_EQ(s.completions, 1);
  EXPECT_EQ(s.ButtonsReact(), kAll);
  EXPECT_TRUE(s.train->canAccelerate);
  s.button(2).button->Click();
  EXPECT_EQ(s.button(2).CurrentLevel(), 2) << "the speed button reacts again";
}

TEST(TutorialBuyWagon, TheTrainDrivesOnWhileTheWagonCannotBePaidFor) {
  TutorialScene s;
  s.Single<game::TutorialBuyWagon>();
  s.Load();
  s.Frames(2);
  EXPECT_TRUE(s.train->canAccelerate);
  // Exactly the price, which must already count as enough; a strict comparison in the step would
  // leave the train driving here.
  s.SetMoney(10);  // the first wagon's price in the test tables
  s.Frames(2);
  EXPECT_FALSE(s.train->canAccelerate);
}

// The wagon count moves three times, 1 to 0, 0 to 1 and 1 to 2, and only the middle change may
// complete the step. The first is a loss, and the last comes after the step has ended.
TEST(TutorialBuyWagon, AWagonLeavingOrAChangeAfterTheStepChangesNothing) {
  TutorialScene s;
  game::Wagon* worn = s.AddWagon();
  s.Single<game::TutorialBuyWagon>();
  s.Load();
  s.Frames(2);
  s.train->RemoveWagon(worn);  // a worn-out tool's wagon leaves: no purchase
  EXPECT_EQ(s.completions, 0);
  EXPECT_EQ(s.ButtonsReact(), (std::vector<bool>{true, false, false, false}));

  s.SetMoney(1000);
  s.button(0).button->Click();
  ASSERT_EQ(s.completions, 1);
  // Joins the train directly, without the menu. A step still listening would count it as a second
  // purchase or take hold of the buttons or the train again.
  s.train->AddWagon(s.MakeWagon());
  s.Frames(2);
  EXPECT_EQ(s.completions, 1);
  EXPECT_EQ(s.ButtonsReact(), kAll);
  EXPECT_TRUE(s.train->canAccelerate);
}

TEST(TutorialBuyWagon, TheStepOpensAClosedMenuAndClosesItAfterThePurchase) {
  TutorialScene s;
  s.parts.panel->SetActive(false);
  s.Single<game::TutorialBuyWagon>();
  s.Load();
  s.Frames(2);
  EXPECT_FALSE(s.parts.panel->activeSelf()) << "no menu for a purchase that cannot be paid for";
  s.SetMoney(1000);
  s.Frames(2);
  EXPECT_TRUE(s.parts.panel->activeSelf());
  s.button(0).button->Click();
  s.Frames(30);
  EXPECT_FALSE(s.parts.panel->activeSelf());
}

// Same purchase and same wait as in the test before; what differs is that the panel was open
// before the step began. The step may close only a menu it opened itself.
TEST(TutorialBuyWagon, AMenuTheStationOpenedStaysOpen) {
  TutorialScene s;  // the menu's test scene opens the panel, as the upgrade station does
  s.Single<game::TutorialBuyWagon>();
  s.Load();
  s.SetMoney(1000);
  s.Frames(2);
  s.button(0).button->Click();
  s.Frames(30);
  EXPECT_TRUE(s.parts.panel->activeSelf());
}

TEST(TutorialManager, TheMenuTheBuyingStepOpenedStaysOpenForTheMergeAndClosesAfterIt) {
  TutorialScene s;
  s.parts.panel->SetActive(false);
  // The wagon bought later joins this one, which gives the merging step its pair. Without it that
  // step would first ask for another wagon.
  s.AddWagon();
  s.Build();
  s.Load(false);
  s.Frames(2);
  s.HoldFor(2.1f);
  s.Collect(1);
  s.Enter();
  s.Frames(40);
  EmptyHold(*s.ladle);
  s.Frames(2);
  ASSERT_EQ(s.manager->currentPanelIndex(), 3);
  s.SetMoney(1000);
  s.Frames(30);
  EXPECT_TRUE(s.parts.panel->activeSelf());
  s.button(0).button->Click();
  s.Frames(30);
  EXPECT_TRUE(s.parts.panel->activeSelf());
  // Being active is not enough: a panel left part-way through opening or closing, at another
  // scale, would fail here.
  EXPECT_NEAR(s.parts.panel->transform().localScale().x, 1.f, 1e-4f);
  s.button(1).button->Click();
  s.Frames(120);
  EXPECT_TRUE(s.manager->isCompleted());
  EXPECT_FALSE(s.parts.panel->activeSelf());
}

TEST(TutorialMergeWagons, OnlyTheMergeButtonReactsAndTheMergeCompletesIt) {
  TutorialScene s;
  s.AddWagon();
  s.AddWagon();
  s.Single<game::TutorialActionMergeWagons>();
  s.Load();
  s.Frames(2);
  EXPECT_EQ(s.ButtonsReact(), (std::vector<bool>{false, true, false, false}));
  // Money for a wagon, so that the refused click on button 0 shows the restriction at work and not
  // an empty purse.
  s.SetMoney(1000);
  s.button(0).button->Click();  // a wagon: refused
  EXPECT_EQ(s.train->wagons.size(), 2u);
  s.button(1).button->Click();
  s.Frames(120);  // the merged wagon shrinks away
  EXPECT_EQ(s.train->wagons.size(), 1u);
  EXPECT_EQ(s.completions, 1);
  EXPECT_EQ(s.ButtonsReact(), kAll);
  EXPECT_TRUE(s.train->canAccelerate);
}

// Three wagons, so losing one takes the count from 3 to 2 just as a merge would, with a pair still
// left. A step that only watched for a falling count would complete here.
TEST(TutorialMergeWagons, AWagonLeavingBeforeTheMergeDoesNotCompleteIt) {
  TutorialScene s;
  s.AddWagon();
  s.AddWagon();
  game::Wagon* worn = s.AddWagon();
  s.Single<game::TutorialActionMergeWagons>();
  s.Load();
  s.Frames(2);
  s.train->RemoveWagon(worn);
  EXPECT_EQ(s.completions, 0);
}

// A single wagon cannot be merged, so with only the merge button reacting the player would be
// stuck. The step lets the wagon button react first and swaps to the merge button once there are
// two wagons.
TEST(TutorialMergeWagons, WithoutAPairTheWagonButtonReactsUntilThePairIsBought) {
  TutorialScene s;
  s.AddWagon();
  s.Single<game::TutorialActionMergeWagons>();
  s.Load();
  s.Frames(2);
  EXPECT_EQ(s.ButtonsReact(), (std::vector<bool>{true, false, false, false}));
  s.SetMoney(1000);
  s.Frames(2);
  s.button(0).button->Click();  // the pair
  EXPECT_EQ(s.train->wagons.size(), 2u);
  EXPECT_EQ(s.completions, 0) << "a wagon joining is not the merge";
  s.Frames(2);
  EXPECT_EQ(s.ButtonsReact(), (std::vector<bool>{false, true, false, false}));
  s.button(1).button->Click();
  s.Frames(120);
  EXPECT_EQ(s.completions, 1);
  EXPECT_EQ(s.ButtonsReact(), kAll);
}

// ---- The whole tutorial ----------------------------------------------------------------------------

TEST(TutorialManager, WithTheFlagInTheSaveNoPanelIsShownAndNoButtonIsRestricted) {
  TutorialScene s;
  game::TutorialParts parts = s.Build();
  s.Load(true);
  s.Frames(30);
  for (game::TutorialPanel* panel : parts.panels) EXPECT_FALSE(panel->gameObject().activeInHierarchy());
  // -1 means that no panel is current; the steps themselves count from 0.
  EXPECT_EQ(s.manager->currentPanelIndex(), -1);
  EXPECT_EQ(s.ButtonsReact(), kAll);
  EXPECT_TRUE(s.train->canAccelerate);
  // Saved passes the manager a new GameData, not the record given to Load, so the flag has to come
  // from the manager. Losing it would bring the tutorial back after the next save.
  EXPECT_TRUE(s.Saved());
}

TEST(TutorialManager, AFreshRecordShowsTheFirstPanelWithItsHand) {
  TutorialScene s;
  game::TutorialParts parts = s.Build();
  s.Load(false);
  s.Frames(30);
  EXPECT_EQ(s.manager->currentPanelIndex(), 0);
  EXPECT_TRUE(parts.panels[0]->gameObject().activeInHierarchy());
  EXPECT_NEAR(parts.panels[0]->canvasGroup()->alpha, 1.f, 1e-4f);
  for (std::size_t i = 1; i < parts.panels.size(); ++i) EXPECT_FALSE(parts.panels[i]->gameObject().activeInHierarchy());
  EXPECT_TRUE(parts.arms[0]->gameObject().activeInHierarchy());
  // The literal text can be expected because Build switches to the shipped strings first;
  // rewording that hint means changing this line too.
  EXPECT_EQ(parts.hints[0]->text, "Hold the screen to drive");
  EXPECT_FALSE(s.Saved());
}

// Walks through panel indices 0 to 4: drive, collect, sell, buy, merge. Each action is followed by
// a check of the index, so a failure names the step that did not hand over.
TEST(TutorialManager, TheFiveStepsInOrderEndWithTheFlagSetAndEverythingLetGo) {
  TutorialScene s;
  s.AddWagon();
  game::TutorialParts parts = s.Build();
  s.Load(false);
  s.Frames(2);

  // 126 frames, a little over the 2 s the driving step asks for.
  s.HoldFor(2.1f);
  EXPECT_EQ(s.manager->currentPanelIndex(), 1);
  s.Collect(1);
  EXPECT_EQ(s.manager->currentPanelIndex(), 2);
  s.Enter();
  s.Frames(40);
  EmptyHold(*s.ladle);
  s.Frames(2);
  EXPECT_EQ(s.manager->currentPanelIndex(), 3);
  s.Frames(30);
  EXPECT_FALSE(parts.panels[2]->gameObject().activeInHierarchy()) << "the previous panel faded out";
  s.SetMoney(1000);
  s.Frames(2);
  s.button(0).button->Click();
  EXPECT_EQ(s.manager->currentPanelIndex(), 4);
  // Read straight after the purchase: the buying step's restriction must already have given way to
  // the merging step's, with no frame in which all the buttons react.
  EXPECT_EQ(s.ButtonsReact(), (std::vector<bool>{false, true, false, false}));
  s.Frames(2);
  s.button(1).button->Click();
  s.Frames(120);

  EXPECT_TRUE(s.manager->isCompleted());
  EXPECT_TRUE(s.Saved());
  // The manager switches its own object off when it is done, yet it still answers SaveData, as the
  // check above shows.
  EXPECT_FALSE(s.manager->gameObject().activeSelf());
  EXPECT_EQ(s.ButtonsReact(), kAll);
  EXPECT_TRUE(s.train->canAccelerate);
  for (game::TutorialPanel* panel : parts.panels) EXPECT_FALSE(panel->gameObject().activeInHierarchy());
}

}  // namespace
