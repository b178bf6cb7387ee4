// The wagon: the ring walk over the spawner's ring (gaps, the wrap, the jump, the 6-second rule,
// switched-off veins), the search beside the car, the starting vein on the left, level changes
// from the configuration, the shrink, the scale animations and the pooled reset.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "game/playfield/Grid.h"
#include "game/resources/ResourceVein.h"
#include "game/resources/ResourcesSpawner.h"
#include "platform/physics/Collider.h"
#include "platform/render/WorldText.h"
#include "train/TrainScene.h"

namespace {

using train_test::RecordingWeapon;
using train_test::TrainScene;

struct RingScene : TrainScene {
  game::Wagon* wagon = nullptr;

  RingScene() {
    Spawn();
    wagon = MakeWagon();
    Frame();  // the wagon starts
  }

  const std::vector<game::ResourceVein*>& ring() const { return spawner->currentCircleVeins(); }
  int n() const { return static_cast<int>(ring().size()); }
  game::ResourceVein* at(int index) const { return ring()[static_cast<std::size_t>((index % n() + n()) % n())]; }
  std::vector<int>& struck() { return Tool(*wagon).struck; }

  // Previous vein `previous` (or none for -1), the vein found beside the car `found`.
  std::vector<int> Walk(int previous, int found, float sinceLastHit = 0.f) {
    wagon->SetPreviousDamagedVein(previous < 0 ? nullptr : at(previous));
    wagon->SetTimeSinceLastHit(sinceLastHit);
    struck().clear();
    wagon->WalkRingTo(*at(found));
    return struck();
  }
};

TEST(WagonRing, TheRingIsBigEnoughForTheExamples) {
  RingScene s;
  ASSERT_GE(s.n(), 20);
  for (int k = 0; k < s.n(); ++k) ASSERT_EQ(s.at(k)->indexInCircle, k);
}

TEST(WagonRing, StrikesTheRingInOrderCatchingUpByAtMostThreeVeins) {
  RingScene s;
  const int last = s.n() - 1;
  struct Case {
    int previous, found;
    float sinceLastHit;
    std::vector<int> struck;
    int previousAfter;
  };
  const std::vector<Case> cases = {
      {5, 7, 0.f, {6, 7}, 7},          // a gap of two: both struck
      {5, 8, 0.f, {6, 7, 8}, 8},       // three is the most walked in one go
      {5, 9, 0.f, {9}, 9},             // four: jump to the vein before, strike the found one
      {5, 6, 0.f, {6}, 6},
      {last, 0, 0.f, {}, last},        // the wrap gives d + n - 1 = 0 steps
      {last, 1, 0.f, {0}, 0},          // one frame later vein 0 is struck
      {last - 1, 1, 0.f, {last, 0}, 0},
      {-1, 7, 0.f, {8}, 8},            // no previous vein: the found one counts as struck
      {7, 7, 5.f, {}, 7},              // standing by one vein: nothing
      {7, 7, 6.5f, {0}, 0},            // more than 6 s: the walk starts over at vein 0
      {9, 7, 0.f, {}, 9},              // behind the previous vein (d < 0 without a wrap is n - 3 steps: a jump)
  };
  for (const Case& c : cases) {
    std::vector<int> struck = s.Walk(c.previous, c.found, c.sinceLastHit);
    if (c.previous == 9 && c.found == 7) {
      // d = -2 gives n - 3 steps, more than 3: the wagon jumps to vein 6 and strikes vein 7.
      EXPECT_EQ(struck, std::vector<int>{7});
      EXPECT_EQ(s.wagon->previousDamagedVein(), s.at(7));
      continue;
    }
    EXPECT_EQ(struck, c.struck) << "previous " << c.previous << ", found " << c.found;
    EXPECT_EQ(s.wagon->previousDamagedVein(), s.at(c.previousAfter)) << "previous " << c.previous;
  }
}

TEST(WagonRing, AStrikeResetsTheTimeSinceTheLastHitAndStandingStillDoesNot) {
  RingScene s;
  s.Walk(5, 6, 3.f);
  EXPECT_FLOAT_EQ(s.wagon->timeSinceLastHit(), 0.f);
  s.Walk(6, 6, 3.f);
  EXPECT_FLOAT_EQ(s.wagon->timeSinceLastHit(), 3.f);
}

TEST(WagonRing, ASwitchedOffVeinHoldsTheWalkAtItsPlace) {
  RingScene s;
  s.at(6)->SetEnabled(false);
  EXPECT_EQ(s.Walk(5, 7), std::vector<int>{});
  EXPECT_EQ(s.wagon->previousDamagedVein(), s.at(5));
  s.at(6)->SetEnabled(true);
  EXPECT_EQ(s.Walk(5, 7), (std::vector<int>{6, 7}));
}

TEST(WagonRing, AMinedVeinTakesItsStepInTheWalkButNoStrike) {
  constexpr int kLast = -2;  // the ring's last vein
  struct Case {
    const char* what;
    std::vector<int> mined;
    int previous, found;
    std::vector<int> struck;
    int previousAfter;
  };
  const Case cases[] = {
      {"one mined between", {6}, 5, 8, {7, 8}, 8},
      {"two mined between", {6, 7}, 5, 8, {8}, 8},
      {"the first step mined", {6}, 5, 6, {}, 6},
      {"mined past the wrap", {0}, kLast, 2, {1}, 1},
  };
  for (const Case& c : cases) {
    RingScene s;
    ASSERT_GE(s.n(), 20);
    for (int index : c.mined) s.at(index)->Damage(1e6f, s.at(index)->transform().position());
    TrainScene::Tool(*s.wagon).passOn = true;
    const int before = s.wagon->weapon->Durability();
    const std::vector<int> struck = s.Walk(c.previous == kLast ? s.n() - 1 : c.previous, c.found);
    std::vector<int> landed;
    for (int index : struck)
      if (!s.at(index)->IsDestroyed()) landed.push_back(index);
    EXPECT_EQ(struck, landed) << c.what << ": the tool is never handed a mined vein";
    EXPECT_EQ(struck, c.struck) << c.what;
    EXPECT_EQ(s.wagon->previousDamagedVein(), s.at(c.previousAfter)) << c.what;
    EXPECT_EQ(s.wagon->weapon->Durability(), before - static_cast<int>(c.struck.size())) << c.what;
  }
}

TEST(WagonRing, TheSearchFindsTheVeinToTheCarsLeft) {
  RingScene s;
  game::ResourceVein* vein = s.at(10);
  // Facing +Z, the car's left is -X: stand two units to the vein's right.
  s.wagon->transform().SetPositionAndRotation(vein->transform().position() + glm::vec3(2.f, 0.f, 0.f),
                                              glm::quat(1.f, 0.f, 0.f, 0.f));
  s.wagon->_resourcesCheckRadius = 0.4f;  // the vein alone, not its neighbours half a unit away
  s.wagon->SetPreviousDamagedVein(nullptr);
  s.struck().clear();
  s.wagon->CheckForResources();
  EXPECT_EQ(s.struck(), std::vector<int>{11});
  // Nothing within reach: no strike, the time since the last hit runs on.
  s.wagon->transform().SetPosition(glm::vec3(0.f, 0.f, 0.f));
  s.struck().clear();
  s.wagon->CheckForResources();
  EXPECT_TRUE(s.struck().empty());
}

TEST(WagonRing, AVeinOfTheRingBehindIsNoPlaceInTheWalk) {
  RingScene s;
  // An awake vein one ring further out: its collider is on, but it has no place in the current ring.
  game::ResourceVein* outer = nullptr;
  for (game::ResourceVein* v : s.scene.FindAll<game::ResourceVein>()) {
    if (v->collider && v->collider->enabled() && !s.wagon->InCurrentRing(*v)) {
      outer = v;
      break;
    }
  }
  ASSERT_NE(outer, nullptr);
  s.wagon->transform().SetPositionAndRotation(outer->transform().position() + glm::vec3(2.f, 0.f, 0.f),
                                              glm::quat(1.f, 0.f, 0.f, 0.f));
  s.wagon->_resourcesCheckRadius = 0.4f;
  s.wagon->SetPreviousDamagedVein(s.at(5));
  s.struck().clear();
  s.wagon->CheckForResources();
  EXPECT_TRUE(s.struck().empty());
  EXPECT_EQ(s.wagon->previousDamagedVein(), s.at(5));
}

TEST(WagonRing, TheTrainsWagonsStrikeTheRingWhileTheScreenIsHeld) {
  TrainScene s;
  s.Spawn();
  game::Wagon* wagon = s.AddWagon();
  s.Frames(30);
  EXPECT_TRUE(TrainScene::Tool(*wagon).struck.empty());  // released: no search
  s.Hold(true);
  s.Frames(240);  // four seconds of driving along the ring
  const std::vector<int>& struck = TrainScene::Tool(*wagon).struck;
  ASSERT_GE(struck.size(), 10u);
  // In ring order, never more than three veins ahead of the last strike; a vein found just behind
  // the last one struck (the sphere touches the neighbours too) starts the walk again one back.
  const int n = static_cast<int>(s.spawner->currentCircleVeins().size());
  std::set<int> distinct(struck.begin(), struck.end());
  for (std::size_t k = 1; k < struck.size(); ++k) {
    const int ahead = (struck[k] - struck[k - 1] + n) % n;
    EXPECT_TRUE((ahead >= 1 && ahead <= 3) || ahead == n - 1) << struck[k - 1] << " then " << struck[k];
  }
  EXPECT_GE(distinct.size(), 15u);  // four seconds at 5 units/s pass 20 veins
}

TEST(WagonStart, TheStartingVeinIsTheOneInTheCellOnTheLeft) {
  TrainScene s;
  s.Spawn();
  game::Grid& grid = s.grid();
  const int x = s.c() + 7, y = s.c();  // east of the track, in the field
  struct Case {
    float yaw;
    int dx, dy;
  };
  const Case cases[] = {{0.f, -1, 0}, {90.f, 0, 1}, {180.f, 1, 0}, {270.f, 0, -1}, {45.f, -1, 1}};
  for (const Case& c : cases) {
    game::Wagon* wagon = s.MakeWagon();
    wagon->SetTrain(s.train, nullptr);  // the train's track gives the wagon its grid
    wagon->transform().SetPosition(grid.GetWorldPosition(x, y));
    wagon->transform().SetEulerAngles({0.f, c.yaw, 0.f});
    wagon->SetPreviousDamagedVein(nullptr);
    wagon->ChangePreviousVeinToNewOnLeft();
    ASSERT_NE(s.vein(x + c.dx, y + c.dy), nullptr);
    EXPECT_EQ(wagon->previousDamagedVein(), s.vein(x + c.dx, y + c.dy)) << "yaw " << c.yaw;
  }
}

TEST(WagonStart, AnEmptyCellOnTheLeftGivesNoStartingVein) {
  TrainScene s;
  s.Spawn();
  game::Wagon* wagon = s.MakeWagon();
  wagon->SetTrain(s.train, nullptr);
  wagon->transform().SetPosition(s.grid().GetWorldPosition(s.c() + 1, s.c()));  // inside the track
  wagon->SetPreviousDamagedVein(s.spawner->currentCircleVeins().front());
  wagon->ChangePreviousVeinToNewOnLeft();
  EXPECT_EQ(wagon->previousDamagedVein(), nullptr);
}

TEST(WagonLevel, ALevelTakesItsEntryOfTheTablesWithTheDurabilityTruncated) {
  TrainScene s;
  engine::GameObject* label = s.scene.CreateObject("label");
  game::Wagon* wagon = s.MakeWagon();
  wagon->_lvlText = label->AddComponent<engine::WorldText>();
  wagon->SetLevel(3);
  EXPECT_EQ(wagon->level(), 3);
  EXPECT_EQ(wagon->weapon->MaxDurability(), 12);  // 12.9
  EXPECT_FLOAT_EQ(wagon->weapon->Strength(), 3.5f);
  EXPECT_EQ(wagon->weapon->Level(), 3);
  EXPECT_EQ(wagon->_lvlText->text, "3");
  EXPECT_EQ(wagon->MaxLevel(), 12);
}

TEST(WagonLevel, ALevelChangeKeepsTheDurabilityLeft) {
  TrainScene s;
  game::Wagon* wagon = s.MakeWagon(1);
  s.Frame();  // the tool starts full: 10
  wagon->weapon->MinusDurability();
  wagon->SetLevel(2);
  EXPECT_EQ(wagon->weapon->MaxDurability(), 11);
  EXPECT_EQ(wagon->weapon->Durability(), 9);
}

TEST(WagonLevel, AWagonCountsForTheCameraTwoTenthsOfASecondAfterItsLevel) {
  TrainScene s;
  game::Wagon* wagon = s.MakeWagon(1);
  s.Frames(11);
  EXPECT_FALSE(wagon->ReadyForCamera);
  s.Frames(2);
  EXPECT_TRUE(wagon->ReadyForCamera);
}

TEST(WagonShrink, AQuarterOfTheShrinkHalvesTheModelAndLeavesThreeQuartersCubedOfTheLength) {
  TrainScene s;
  game::Wagon* wagon = s.MakeWagon();
  float progress = 0.f;
  EXPECT_FALSE(wagon->ResizeToZero(0.15f, progress));  // 0.15 of 0.6 s
  EXPECT_FLOAT_EQ(progress, 0.25f);
  EXPECT_FLOAT_EQ(wagon->_visual->localScale().x, 0.5f);
  EXPECT_FLOAT_EQ(wagon->size, 2.f * 0.75f * 0.75f * 0.75f);
  EXPECT_FALSE(wagon->ResizeToZero(0.15f, progress));
  EXPECT_FLOAT_EQ(wagon->_visual->localScale().x, 0.f);  // gone at half-way, the gap still closing
  EXPECT_GT(wagon->size, 0.f);
  EXPECT_TRUE(wagon->ResizeToZero(0.3f, progress));
  EXPECT_FLOAT_EQ(wagon->size, 0.f);
}

TEST(WagonLook, TheToolSpinsSixDegreesAFrame) {
  TrainScene s;
  game::Wagon* wagon = s.MakeWagon();
  engine::Transform& tool = *wagon->weapon->visual;
  tool.SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
  for (int k = 0; k < 5; ++k) wagon->WeaponAnimation();
  EXPECT_NEAR(tool.localEulerAngles().y, 30.f, 1e-3f);
}

TEST(WagonLook, AppearingGrowsFromNothingAfterTheDelay) {
  TrainScene s;
  game::Wagon* wagon = s.MakeWagon();
  wagon->AnimateAppear(0.1f);
  EXPECT_EQ(wagon->transform().localScale(), glm::vec3(0.f));
  s.Frames(5);  // still in the delay
  EXPECT_EQ(wagon->transform().localScale(), glm::vec3(0.f));
  s.Frames(30);
  EXPECT_EQ(wagon->transform().localScale(), glm::vec3(1.f));
}

TEST(WagonLook, ABounceSwellsTheModelAndSettlesBackAtItsDefaultScale) {
  TrainScene s;
  game::Wagon* wagon = s.MakeWagon();
  wagon->AnimateBounce();
  float peak = 0.f;
  for (int k = 0; k < 30; ++k) {
    s.Frame();
    peak = std::max(peak, wagon->_visual->localScale().x);
  }
  EXPECT_GT(peak, 1.15f);
  EXPECT_LE(peak, 1.2f + 1e-4f);
  EXPECT_EQ(wagon->_visual->localScale(), glm::vec3(1.f));
}

TEST(WagonPool, AResetWagonIsReadyToBeHandedOutAgain) {
  TrainScene s;
  s.Spawn();
  game::Wagon* wagon = s.MakeWagon(3);
  s.Frames(15);
  wagon->SetPreviousDamagedVein(s.spawner->currentCircleVeins()[4]);
  wagon->SetUnWorkable();
  wagon->ResizeToZero(0.15f);
  wagon->AnimateAppear();
  wagon->Reset();
  EXPECT_TRUE(wagon->CanWork);
  EXPECT_FALSE(wagon->ReadyForCamera);
  EXPECT_FLOAT_EQ(wagon->size, wagon->startSize());
  EXPECT_FLOAT_EQ(wagon->resizeProgress(), 0.f);
  EXPECT_EQ(wagon->_visual->localScale(), glm::vec3(1.f));
  EXPECT_EQ(wagon->transform().localScale(), glm::vec3(1.f));
  s.Frames(20);  // the cancelled appear does not come back
  EXPECT_EQ(wagon->transform().localScale(), glm::vec3(1.f));
  // The level and the ring place stay until the factory hands the wagon out again.
  EXPECT_EQ(wagon->level(), 3);
  EXPECT_EQ(wagon->previousDamagedVein(), s.spawner->currentCircleVeins()[4]);
}

TEST(WagonPool, AWagonWithoutAFactoryLeavesTheScene) {
  TrainScene s;
  game::Wagon* wagon = s.MakeWagon();
  const engine::ObjectId id = wagon->gameObject().id();
  wagon->Destroy();
  s.Frame();
  EXPECT_EQ(s.scene.Find(id), nullptr);
}

}  // namespace
