// The train: driving (acceleration, braking, the pointer over the interface), the stations' speed
// test, merging, the wagon limit, the weakest-wagon sacrifice, the brake boost, the line-up of the
// cars and the shrink of leaving wagons, the camera's centre point and saving.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/persistence/GameData.h"
#include "platform/core/Time.h"
#include "train/TrainScene.h"

namespace {

using train_test::kFrame;
using train_test::TrainScene;

// The speeds follow from a gain of 60 units/s² over frames of 1/60 s, which is 1 a frame. The
// repeated 5s at the end show that the speed is held at the top and does not overshoot.
TEST(TrainDrive, HoldingReachesTheTopSpeedInFiveSixtiethsOfASecond) {
  TrainScene s;
  s.Hold(true);
  const std::vector<float> expected{1.f, 2.f, 3.f, 4.f, 5.f, 5.f, 5.f};
  for (float speed : expected) {
    s.Frame();
    EXPECT_NEAR(s.train->speed(), speed, 1e-4f);
  }
}

// Braking at 30 units/s² takes 0.5 off the speed in each 1/60 s frame. The second case shows the
// clamp: from 1.5 the next step would give 1.0, so the speed stops at the minimum of 1.2 and stays
// there.
TEST(TrainDrive, ReleasingBrakesAtThirtyDownToTheMinimumSpeed) {
  struct Case {
    float minSpeed;
    std::vector<float> afterEachFrame;  // from the top speed 5
  };
  const Case cases[] = {
      {0.f, {4.5f, 4.f, 3.5f, 3.f, 2.5f, 2.f, 1.5f, 1.f, 0.5f, 0.f, 0.f}},
      {1.2f, {4.5f, 4.f, 3.5f, 3.f, 2.5f, 2.f, 1.5f, 1.2f, 1.2f}},
  };
  for (const Case& c : cases) {
    TrainScene s;
    s.train->minSpeed = c.minSpeed;
    s.Hold(true);
    // Five frames reach the top speed and the sixth is spare, so each case brakes from exactly 5.
    s.Frames(6);
    ASSERT_NEAR(s.train->speed(), 5.f, 1e-4f);
    s.Hold(false);
    for (float speed : c.afterEachFrame) {
      s.Frame();
      EXPECT_NEAR(s.train->speed(), speed, 1e-4f) << "minSpeed " << c.minSpeed;
    }
  }
}

// Two frames leave the speed at 2, between the limits, so either accelerating or braking would
// show. The wagon's two timers are read beforehand because they change only if its weapon or its
// search runs.
TEST(TrainDrive, APointerOverTheInterfaceNeitherDrivesNorBrakesNorStrikes) {
  TrainScene s;
  game::Wagon* wagon = s.AddWagon();
  s.Hold(true);
  s.Frames(2);
  const float speed = s.train->speed();
  ASSERT_NEAR(speed, 2.f, 1e-4f);
  const float coolDown = wagon->weapon->TimeToAttack();
  const float sinceHit = wagon->timeSinceLastHit();
  // The stub answers true for every position, so the held pointer counts as over the interface
  // from here on, including after the release below.
  s.scene.input().SetOverInterfaceTest([](glm::vec2) { return true; });
  s.Frames(10);
  EXPECT_FLOAT_EQ(s.train->speed(), speed);
  EXPECT_FLOAT_EQ(wagon->weapon->TimeToAttack(), coolDown);  // no cool-down ran: no ExecuteWeapon
  EXPECT_FLOAT_EQ(wagon->timeSinceLastHit(), sinceHit);       // no search ran
  // The same pointer released brakes as usual, over the interface or not.
  s.Hold(false);
  s.Frame();
  EXPECT_NEAR(s.train->speed(), speed - 0.5f, 1e-4f);
}

TEST(TrainDrive, WithAccelerationSwitchedOffHoldingBrakes) {
  TrainScene s;
  s.Hold(true);
  s.Frames(6);
  // The pointer is still held, yet the speed falls from 5 to 4.5: without acceleration a hold
  // takes the same 0.5 a frame as a release.
  s.train->canAccelerate = false;
  s.Frame();
  EXPECT_NEAR(s.train->speed(), 4.5f, 1e-4f);
}

TEST(TrainDrive, TheEngineMovesBySpeedTimesFrameTimeAlongTheSpline) {
  TrainScene s;
  s.Hold(true);
  s.Frames(6);  // 1+2+3+4+5 units a second over five frames, then 5
  // Six frames moved at the speeds 0, 1, 2, 3, 4 and 5, together 15 units/s for 1/60 s, or 0.25
  // units. The distance is compared as it stands, so the follower has to start at 0.
  const double travelled = s.engine->follower->distance();
  // Positioning runs before the speed changes, so frame k moves by the speed of frame k - 1.
  EXPECT_NEAR(travelled, (0.f + 1.f + 2.f + 3.f + 4.f + 5.f) * kFrame, 1e-3);
}

TEST(TrainInteract, BelowNinetyPercentOfTheTopSpeedStationsServeTheTrain) {
  struct Case {
    float acceleration;  // one frame of 0.1 s from rest
    bool interactable;
  };
  // One 0.1 s frame turns the acceleration into a tenth of it as speed: 44 gives 4.4, below 90% of
  // 5, while 45 gives 4.5, which is the bound itself and already too fast.
  const Case cases[] = {{44.f, true}, {45.f, false}, {0.f, true}, {50.f, false}};
  for (const Case& c : cases) {
    TrainScene s;
    s.train->accelerationSpeed = c.acceleration;
    s.Hold(true);
    s.Frame(0.1f);
    EXPECT_EQ(s.train->IsInteractable(), c.interactable) << "speed " << s.train->speed();
  }
}

// Zero is a case of its own: at rest, a strict test of speed against 90% of the top speed would
// ask whether 0 < 0, and a ratio would be 0 / 0. Either way the train would not be served.
TEST(TrainInteract, ATrainWithNoTopSpeedIsServed) {
  TrainScene s;
  s.train->maxSpeed = 0.f;
  EXPECT_TRUE(s.train->IsInteractable());
}

// The last three fields are what CanMerge writes through its reference arguments: the shared
// level, the front wagon's index and its partner's. Without a pair all three are 0.
struct MergeCase {
  std::vector<int> levels;
  int maxLevel;
  bool canMerge;
  int level, i, j;
};

TEST(TrainMerge, TheFrontmostWagonWithAWorkingPartnerMergesWithTheNearestOne) {
  // The pair is chosen by the front wagon, not by how close the two stand: in {3, 1, 2, 1, 3} the
  // 3s at 0 and 4 win over the 1s at 1 and 3. Wagons at the maximum level are passed over, so {12,
  // 12, 4, 4} gives the pair 2 and 3.
  const MergeCase cases[] = {
      {{2, 1, 2, 1}, 12, true, 2, 0, 2},
      {{1, 1}, 1, false, 0, 0, 0},  // the first is at the configuration's maximum level
      {{1}, 12, false, 0, 0, 0},
      {{}, 12, false, 0, 0, 0},
      {{3, 2, 1}, 12, false, 0, 0, 0},
      {{3, 1, 2, 1, 3}, 12, true, 3, 0, 4},
      {{12, 12, 4, 4}, 12, true, 4, 2, 3},
  };
  for (const MergeCase& c : cases) {
    TrainScene s;
    s.config.maxLevel = c.maxLevel;
    for (int level : c.levels) s.AddWagon(level);
    // Starting from -1 proves that CanMerge writes its outputs even when it returns false, since
    // the expected value is then 0.
    int level = -1, i = -1, j = -1;
    EXPECT_EQ(s.train->CanMerge(level, i, j), c.canMerge);
    EXPECT_EQ(level, c.level);
    EXPECT_EQ(i, c.i);
    EXPECT_EQ(j, c.j);
  }
}

TEST(TrainMerge, MergingRaisesTheFrontWagonAndShrinksThePartnerAwayAndASecondMergeSkipsIt) {
  TrainScene s;
  for (int level : {2, 1, 2, 1}) s.AddWagon(level);
  s.train->Merge();
  EXPECT_EQ(s.train->wagons[0]->currentLevel(), 3);
  EXPECT_FALSE(s.train->wagons[2]->CanWork);
  EXPECT_TRUE(s.train->wagons[2]->_visual->gameObject().activeSelf());  // it stays shown while it shrinks
  s.Frame();  // the shrink has begun
  // The partner is still in the list while it shrinks, so the indices count it. The levels are now
  // 3, 1, a leaving 2 and 1, which makes the next pair 1 and 3 and not 1 and 2.
  ASSERT_EQ(s.train->wagons.size(), 4u);
  int level = 0, i = 0, j = 0;
  ASSERT_TRUE(s.train->CanMerge(level, i, j));
  EXPECT_EQ(level, 1);
  EXPECT_EQ(i, 1);
  EXPECT_EQ(j, 3);
  s.train->Merge();
  EXPECT_EQ(s.train->wagons[1]->currentLevel(), 2);
  EXPECT_FALSE(s.train->wagons[3]->CanWork);
}

TEST(TrainMerge, WithoutAPairNothingChanges) {
  TrainScene s;
  for (int level : {3, 2, 1}) s.AddWagon(level);
  s.train->Merge();
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(s.train->wagons[static_cast<std::size_t>(k)]->currentLevel(), 3 - k);
    EXPECT_TRUE(s.train->wagons[static_cast<std::size_t>(k)]->CanWork);
  }
}

TEST(TrainWagons, TheLimitCountsTheWagonsOfOneLevel) {
  struct Case {
    int levelOne, levelTwo;
    bool canTakeMore;
  };
  // The limit starts at 9 and applies to each level separately: 8 + 8 wagons still leave room, but
  // 9 of either level close the train. Ten of one level are refused too, so a count past the limit
  // must not slip through.
  const Case cases[] = {{9, 0, false}, {8, 8, true}, {8, 9, false}, {0, 0, true}, {10, 0, false}};
  for (const Case& c : cases) {
    TrainScene s;
    for (int k = 0; k < c.levelOne; ++k) s.AddWagon(1);
    for (int k = 0; k < c.levelTwo; ++k) s.AddWagon(2);
    EXPECT_EQ(s.train->CanTakeMoreWagons(), c.canTakeMore) << c.levelOne << " + " << c.levelTwo;
  }
}

TEST(TrainWagons, RaisingTheLimitReportsTheNewLimit) {
  TrainScene s;
  std::vector<int> raised;
  // The event carries the resulting limit, 9 + 2 = 11, rather than the increase of 2, and is
  // raised once per call.
  s.train->maxWagonsCountChange.Subscribe([&](int value) { raised.push_back(value); });
  s.train->IncreaseMaxWagons(2);
  EXPECT_EQ(s.train->maxWagons, 11);
  EXPECT_EQ(raised, std::vector<int>{11});
}

TEST(TrainWagons, TheWeakestWagonIsTheFirstWithTheLowestDurabilityAndItShrinksAway) {
  TrainScene s;
  for (int k = 0; k < 3; ++k) s.AddWagon(1);
  s.Frame();  // the tools start full (10)
  train_test::RecordingWeapon& second = TrainScene::Tool(*s.train->wagons[1]);
  train_test::RecordingWeapon& third = TrainScene::Tool(*s.train->wagons[2]);
  for (auto* tool : {&second, &third}) tool->MinusDurability();  // 9, 9: the second is the first of the weakest
  s.train->DestroyTheWeakestWagon();
  EXPECT_TRUE(s.train->wagons[0]->CanWork);
  EXPECT_FALSE(s.train->wagons[1]->CanWork);
  // Unlike a merged partner, which stays shown while it shrinks, the sacrificed wagon is hidden at
  // once. Only its gap in the train is left to close.
  EXPECT_FALSE(s.train->wagons[1]->_visual->gameObject().activeSelf());
  EXPECT_TRUE(s.train->wagons[2]->CanWork);
  // Shrinking twice a frame, it is gone after half of its 0.6 s.
  s.Frames(17);
  // The 0.3 s end on the 18th frame, where rounding could tip the result, so the test looks one
  // frame before it and one after.
  EXPECT_EQ(s.train->wagons.size(), 3u);
  s.Frames(2);
  EXPECT_EQ(s.train->wagons.size(), 2u);
  EXPECT_EQ(s.countChanges.back(), 2);
}

TEST(TrainWagons, AWornOutToolTakesItsWagonOutOfTheTrain) {
  TrainScene s;
  game::Wagon* wagon = s.AddWagon(1);
  s.Frame();
  // Raising the event by hand stands for a tool that has run out of durability, so no strikes are
  // needed to wear it down.
  wagon->weapon->onDurabilityEnd.Raise();
  EXPECT_FALSE(wagon->CanWork);
  s.Frames(20);
  EXPECT_TRUE(s.train->wagons.empty());
}

TEST(TrainWagons, ANewWagonJoinsAtTheBackBehindTheEngineTheHoldAndTheOtherWagons) {
  TrainScene s;
  s.train->carSpacing = 0.5f;
  s.engine->size = 1.6f;
  s.train->ladleWagonSize = 1.4f;
  game::Wagon* first = s.AddWagon();
  // The sum is 6.5 and includes the new wagon's own length and spacing. The line-up of the next
  // frame leaves those out and puts the wagon at 4.0 plus the jitter, so a wagon joins one place
  // further back than it will ride. The second wagon joins at 9.0 in the same way.
  EXPECT_FLOAT_EQ(first->splineWagon->offset(), 1.6f + 0.5f + 1.4f + 0.5f + 2.f + 0.5f);
  EXPECT_EQ(first->train(), s.train);
  EXPECT_EQ(&first->transform().parent()->gameObject(), &s.train->wagonsParent->gameObject());
  game::Wagon* second = s.AddWagon();
  EXPECT_FLOAT_EQ(second->splineWagon->offset(), 1.6f + 0.5f + 1.4f + 0.5f + 2.f * (2.f + 0.5f));
  EXPECT_EQ(s.countChanges, (std::vector<int>{1, 2}));
}

TEST(TrainWagons, EachFrameTheCarsLineUpAtFixedSpacingWithASmallJitter) {
  TrainScene s;
  s.train->carSpacing = 0.5f;
  s.engine->size = 1.6f;
  s.train->ladleWagonSize = 1.4f;
  game::Wagon* a = s.AddWagon();
  game::Wagon* b = s.AddWagon();
  for (int frame = 0; frame < 20; ++frame) {
    s.Frame();
    // The hold rides at 1.6 + 0.5 = 2.1 plus a jitter that is never negative. The cars behind are
    // placed from the hold's jittered offset, so their distances to it are exact and only this one
    // needs a range.
    const float hold = s.train->ladleSplineWagon->offset();
    EXPECT_GE(hold, 2.1f);
    EXPECT_LE(hold, 2.1f + game::Train::kCarsJitter);
    EXPECT_FLOAT_EQ(a->splineWagon->offset(), hold + 1.4f + 0.5f);
    EXPECT_FLOAT_EQ(b->splineWagon->offset(), hold + 1.4f + 0.5f + 2.5f);
    EXPECT_FLOAT_EQ(s.train->endPoint->splineWagon->offset(), hold + 1.4f + 0.5f + 5.f);
  }
}

TEST(TrainWagons, ALeavingWagonClosesItsGapAsItShrinks) {
  TrainScene s;
  game::Wagon* a = s.AddWagon();
  game::Wagon* b = s.AddWagon();
  s.Frame();
  // Both offsets come from the same line-up, so the jitter cancels out of their difference and any
  // change in it comes from the shrinking length of the front wagon.
  const float gap = b->splineWagon->offset() - a->splineWagon->offset();
  a->MergeDisappear();
  float previous = gap;
  // Seventeen frames stay inside the shrink even at its double rate, which ends on the 18th. After
  // that the wagon would be out of the list and the gap would no longer follow its size.
  for (int frame = 0; frame < 17; ++frame) {
    s.Frame();
    const float now = b->splineWagon->offset() - a->splineWagon->offset();
    EXPECT_LT(now, previous);
    previous = now;
  }
}

TEST(TrainWagons, WagonsInACornerReachHalfAsFarAgainForVeins) {
  TrainScene s;
  game::Wagon* wagon = s.AddWagon();
  s.Hold(true);
  int corners = 0;
  for (int frame = 0; frame < 600; ++frame) {  // more than a lap of the 19-unit start track at 5 units/s
    s.Frame();
    const float yaw = wagon->transform().eulerAngles().y;
    // The straight sides lie at multiples of 90 degrees, so the remainder tells how far the wagon
    // has turned into a corner: 45 or 225 gives 45, a corner, while 80 or 10 still counts as
    // straight.
    const float inSide = std::fmod(yaw, 90.f);
    const bool corner = inSide > 30.f && inSide < 60.f;
    corners += corner;
    EXPECT_FLOAT_EQ(wagon->_resourcesCheckDistance, corner ? 3.f : 2.f) << "yaw " << yaw;
  }
  // Without a corner the loop would pass by checking the straight reach of 2 alone.
  EXPECT_GT(corners, 0);
}

TEST(TrainBrake, ABoostDoublesTheBrakeForTwoSecondsAndEachBoostRestoresTheStartValue) {
  TrainScene s;
  s.Frame();  // the train has started
  s.train->IncreaseBreakSpeed();
  EXPECT_FLOAT_EQ(s.train->breakSpeed, -60.f);
  s.Hold(true);
  s.Frames(6);
  s.Hold(false);
  s.Frame();
  EXPECT_NEAR(s.train->speed(), 4.f, 1e-4f);  // one frame at -60
  s.Frames(50);                                // 0.85 s into the boost
  s.train->IncreaseBreakSpeed();
  EXPECT_FLOAT_EQ(s.train->breakSpeed, -120.f);
  s.Frames(71);  // the first boost's 2 s are over
  // 128 frames, 2.13 s, have passed since the first boost but only 71, 1.18 s, since the second.
  // The first one's end puts back the start value and so cuts the second short; undoing its own
  // doubling would leave -60 here.
  EXPECT_FLOAT_EQ(s.train->breakSpeed, -30.f);
  s.Frames(60);  // and the second's
  EXPECT_FLOAT_EQ(s.train->breakSpeed, -30.f);
  EXPECT_FLOAT_EQ(s.train->defaultBreakSpeed(), -30.f);
}

TEST(TrainCamera, TheCentrePointAveragesTheReadyWagonsAndFallsBackToTheEngine) {
  TrainScene s;
  s.Frame();
  EXPECT_EQ(s.train->GetMainWagon(), &s.engine->transform());
  EXPECT_EQ(s.train->GetCenterPoint(), s.engine->transform().position());  // no wagon at all
  game::Wagon* a = s.AddWagon();
  game::Wagon* b = s.AddWagon();
  s.Frame();
  EXPECT_EQ(s.train->GetCenterPoint(), s.engine->transform().position());  // none ready yet
  // Sixteen frames have now run since the wagons were added, about 0.27 s, which is past the 0.2 s
  // they need before they count for the camera.
  s.Frames(15);                                                            // 0.2 s after their level
  ASSERT_TRUE(a->ReadyForCamera && b->ReadyForCamera);
  const glm::vec3 mean = (a->transform().position() + b->transform().position()) * 0.5f;
  const glm::vec3 centre = s.train->GetCenterPoint();
  EXPECT_NEAR(centre.x, mean.x, 1e-4f);
  EXPECT_NEAR(centre.z, mean.z, 1e-4f);
}

TEST(TrainSave, ThePlaceOnTheRoadAndTheTopSpeedRoundTrip) {
  TrainScene s;
  game::GameData data;
  data.playerPercentOnRoad = 0.375;
  data.maxSpeed = 6.5f;
  s.train->LoadData(data);
  EXPECT_DOUBLE_EQ(s.engine->follower->fraction(), 0.375);
  EXPECT_FLOAT_EQ(s.train->maxSpeed, 6.5f);
  s.Hold(true);
  // Driving on makes the saved place differ from the loaded one, so SaveData cannot pass by
  // handing back the old value. Half a second at no more than 6.5 units/s is under 3.25 units, too
  // little on the 19-unit track to wrap past 1 and break the greater-than check.
  s.Frames(30);
  game::GameData saved;
  s.train->SaveData(saved);
  EXPECT_DOUBLE_EQ(saved.playerPercentOnRoad, s.engine->follower->fraction());
  EXPECT_GT(saved.playerPercentOnRoad, 0.375);
  EXPECT_FLOAT_EQ(saved.maxSpeed, 6.5f);
}

TEST(TrainWagons, RemovingAWagonKeepsItOutOfThePool) {
  TrainScene s;
  game::Wagon* a = s.AddWagon();
  s.AddWagon();
  // The wagon leaves the list at once, without the frames of a shrink, and the count is reported
  // as it drops from 2 to 1. Its object stays active.
  s.train->RemoveWagon(a);
  EXPECT_EQ(s.train->wagons.size(), 1u);
  EXPECT_TRUE(a->gameObject().activeSelf());
  EXPECT_EQ(s.countChanges.back(), 1);
}

}  // namespace
