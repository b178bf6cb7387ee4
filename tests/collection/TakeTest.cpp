// Taking parts: the pick-up box skips a part in its drop arc and takes it from the step after it
// lands; with a full hold only parts of type Gold are taken; a gold part flies to the money
// counter, shrinks, and is counted once, on arrival; the shrink and the debug spawning.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "collection/PartsScene.h"
#include "platform/core/Input.h"
#include "platform/physics/Collider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace {

using collection_test::PartsScene;
using game::ResourceType;

constexpr float kStep = 0.02f;  // one physics step a frame

// A pick-up switches the part's collider off, whether the part goes into the hold or flies to the
// money counter, so this one check serves ordinary and gold parts alike.
bool Taken(const game::ResourceCollectable& part) { return !part.collider->enabled(); }

// Steps the train and the scene by hand and records two step numbers, the first one after the
// landing and the one where the part was taken. They must be equal: earlier would mean the drop
// was ignored, later that a landed part was left lying.
TEST(Take, APartInItsDropIsSkippedAndTakenFromTheStepAfterItLands) {
  PartsScene s;
  game::ResourceCollectable* part = s.pool->GetItem();
  part->SetType(ResourceType::Wood, 0, 1.f);
  part->transform().SetPosition({4.5f, 2.f, 0.5f});
  part->Drop({3.f, 0.7f, 0.5f}, s.track().sidePoints[1]);
  // The box is centred on the landing point, so a refusal can only come from the drop state and
  // not from distance.
  s.train->collectPoint->SetPosition(part->dropGoal());
  s.train->collectSize = glm::vec3(3.f);  // the whole flight lies inside the box

  int landedAt = -1, takenAt = -1;
  // The bound of 100 steps is 2 s of simulated time. A part that never lands or is never taken
  // ends the loop with -1 still in its variable, and the checks below then fail instead of
  // hanging.
  for (int step = 0; step < 100 && takenAt < 0; ++step) {
    // The order of a physics step: the train's pick-up, then the part's own step.
    s.train->CollectResources();
    if (Taken(*part)) {
      takenAt = step;
    } else {
      EXPECT_TRUE(landedAt < 0 || step == landedAt) << "a landed part lay in the box untaken";
    }
    if (takenAt < 0) {
      EXPECT_TRUE(part->collider->enabled());
    }
    s.Frame(kStep);
    // The pick-up of this step has already run, so a drop that ends in this frame can be noticed
    // by the train in the next step at the earliest. A drop ending in the frame of step 40 gives
    // 41.
    if (landedAt < 0 && !part->isDropping()) landedAt = step + 1;
  }
  ASSERT_GE(landedAt, 0);
  EXPECT_EQ(takenAt, landedAt) << "taken at the first step it no longer drops";
  EXPECT_EQ(s.ladle->resourcesInLadle(), std::vector<game::ResourceCollectable*>{part}) << "into the hold";
  EXPECT_NEAR(part->transform().localScale().x, part->tempScale().x * s.ladle->_resourcesScaleMultiplier, 1e-6f)
      << "its own scale, then the hold's reduction";
}

// Separates two things that are easily mixed up: the part's type decides whether a full hold still
// takes it, while the pool it came from decides where it goes. A plain part of type Gold enters
// the hold even past its limit; one from the gold pool flies off and never enters it.
TEST(Take, AFullHoldStillTakesPartsOfTypeGold) {
  struct Row {
    const char* what;
    bool goldPool;
    ResourceType type;
    bool holdFull;
    bool taken;
  };
  const Row rows[] = {
      {"wood, room in the hold", false, ResourceType::Wood, false, true},
      {"wood, full hold", false, ResourceType::Wood, true, false},
      {"special gold, full hold", false, ResourceType::SpecialGold, true, false},
      {"a plain part of type gold, full hold", false, ResourceType::Gold, true, true},
      {"a gold part, full hold", true, ResourceType::Gold, true, true},
      {"a gold part, room in the hold", true, ResourceType::Gold, false, true},
  };
  for (const Row& row : rows) {
    PartsScene s;
    // A capacity of 0 makes the hold full while it is still empty, so no filler parts are needed
    // and the part under test, if held, is at index 0.
    s.ladle->maxCount = row.holdFull ? 0 : 12;
    game::ResourceCollectable* part =
        s.Lying(row.goldPool ? *s.goldPool : *s.pool, row.type, s.train->collectPoint->position());
    s.train->CollectResources();
    EXPECT_EQ(Taken(*part), row.taken) << row.what;
    auto* gold = dynamic_cast<game::GoldCollectable*>(part);
    EXPECT_EQ(gold != nullptr, row.goldPool) << row.what;
    if (gold) {
      EXPECT_TRUE(gold->isFlying()) << row.what;
    }
    const bool inHold = !s.ladle->resourcesInLadle().empty() && s.ladle->resourcesInLadle()[0] == part;
    EXPECT_EQ(inHold, row.taken && !row.goldPool) << row.what << ": gold parts fly to the money instead";
  }
}

TEST(Take, ABoxOfPartsFillsTheHoldUpToItsCapacityAndNoFurther) {
  // One physics step finds the whole heap; every part taken may be the one that fills the hold.
  struct Row {
    const char* what;
    int maxCount;
    int alreadyHeld;
    std::vector<ResourceType> lying;  // parts lying in the pick-up box
    int heldAfter;
  };
  // The last row depends on the order in which the parts are visited. From 11 of 12, the first
  // wood fills the hold, both golds go past the limit to 14, and the last wood is refused. Were a
  // gold visited first, it would fill the hold, both woods would be refused, and the count would
  // end at 13.
  const Row rows[] = {
      {"one slot free, five parts", 24, 23, {5, ResourceType::Wood}, 24},
      {"three free, three parts", 12, 9, {3, ResourceType::Rock}, 12},
      {"two free, six parts", 12, 10, {6, ResourceType::Ore}, 12},
      {"room for all", 12, 0, {4, ResourceType::Wood}, 4},
      {"already full", 12, 12, {3, ResourceType::Wood}, 12},
      {"plain gold goes past the limit", 12, 11,
       {ResourceType::Wood, ResourceType::Gold, ResourceType::Gold, ResourceType::Wood}, 14},
  };
  for (const Row& row : rows) {
    PartsScene s;
    s.ladle->maxCount = row.maxCount;
    // The hold is filled through the same Take call that a pick-up ends in, so its count and
    // contents are those of real play.
    for (int i = 0; i < row.alreadyHeld; ++i) {
      game::ResourceCollectable* held = s.pool->GetItem();
      held->SetType(ResourceType::Wood, 0, 1.f);
      held->Take(nullptr, s.train);  // into the hold, its collider off as after any pick-up
    }
    std::vector<game::ResourceCollectable*> parts;
    for (ResourceType type : row.lying) parts.push_back(s.Lying(*s.pool, type, s.train->collectPoint->position()));
    s.train->CollectResources();
    EXPECT_EQ(s.ladle->CurrentCount(), row.heldAfter) << row.what;
    int lyingStill = 0;
    for (const game::ResourceCollectable* part : parts) {
      if (!Taken(*part)) {
        ++lyingStill;
        EXPECT_NE(part->type, ResourceType::Gold) << row.what << ": gold is always taken";
      }
    }
    // What was not taken must still be lying there: with one slot free and five parts, 5 - (24 -
    // 23) = 4. This catches a part that loses its collider without entering the hold.
    EXPECT_EQ(lyingStill, static_cast<int>(row.lying.size()) - (row.heldAfter - row.alreadyHeld))
        << row.what << ": what does not fit stays on the road";
  }
}

// A refused part must be left untouched. If its collider went off or its parent changed before the
// missing hold was noticed, no later train could pick it up.
TEST(Take, ATrainWithoutAHoldLeavesPlainPartsLyingAndTakeable) {
  PartsScene s;
  s.train->ladle = nullptr;
  game::ResourceCollectable* part = s.Lying(*s.pool, ResourceType::Wood, s.train->collectPoint->position());
  s.train->CollectResources();
  EXPECT_TRUE(part->collider->enabled()) << "still on the road for a train that has a hold";
  EXPECT_EQ(part->transform().parent(), &s.pool->transform());
}

// The counterpart of the first test: the box sits at the start of the drop and a single pick-up,
// with no frame in between, must already take the part and start its flight.
TEST(Take, AGoldPartIsTakenEvenInItsDrop) {
  PartsScene s;
  game::ResourceCollectable* part = s.goldPool->GetItem();
  part->SetType(ResourceType::Gold, 0, 1.f);
  part->transform().SetPosition({4.5f, 2.f, 0.5f});
  part->Drop({3.f, 0.7f, 0.5f}, s.track().sidePoints[1]);
  s.train->collectPoint->SetPosition(part->transform().position());
  s.train->CollectResources();
  EXPECT_TRUE(Taken(*part));
  EXPECT_TRUE(static_cast<game::GoldCollectable*>(part)->isFlying());
}

TEST(Take, AGoldPartFliesToTheMoneyCounterAndIsCountedOnceOnArrival) {
  // The flight is run at three frame lengths because arrival falls between frames; a coarse step
  // of 0.1 s must neither miss the count nor repeat it.
  for (float dt : {1.f / 60.f, 1.f / 30.f, 0.1f}) {
    PartsScene s;
    // The destination is set by hand, so the end of the flight can be measured against a known
    // point.
    s.ui->uiPointInWorld = {-2.f, 12.f, 6.f};
    auto* part = static_cast<game::GoldCollectable*>(
        s.Lying(*s.goldPool, ResourceType::Gold, s.train->collectPoint->position(), 7.5f));
    const glm::vec3 start = part->transform().position();
    const float moneyBefore = s.inventory->GetAmount(ResourceType::Gold);
    s.train->CollectResources();
    ASSERT_TRUE(part->isFlying());
    // Each flight has its own duration, between 0.85 and 1.15 s, so it is read here and the later
    // time limits are built from it.
    const float duration = part->flightTime();
    EXPECT_GE(duration, 0.85f - 1e-6f);
    EXPECT_LE(duration, 1.15f + 1e-6f);
    EXPECT_TRUE(part->_outline.enabled());
    EXPECT_FLOAT_EQ(part->_outline.width(), 0.f) << "the outline starts at width 0";

    float elapsed = 0.f, countedAt = -1.f, widest = 0.f, lastDistance = 1e9f;
    int counts = 0;
    float last = moneyBefore;
    // The loop does not stop at the arrival. Even at 60 frames a second it covers 3.3 s, far
    // beyond the longest flight, so a second count would still be seen.
    for (int frame = 0; frame < 200; ++frame) {
      if (part->isFlying()) part->Take(nullptr, s.train);  // offered again mid-flight: nothing changes
      s.Frame(dt);
      elapsed += dt;
      const float money = s.inventory->GetAmount(ResourceType::Gold);
      // Every change of the money is counted, and each must be the part's whole value of 7.5.
      // Paying in portions would fail here as well as in the count below.
      if (money != last) {
        ++counts;
        countedAt = elapsed;
        EXPECT_FLOAT_EQ(money - last, 7.5f) << dt;
        last = money;
      }
      // Width and distance are sampled only in flight, because the return to the pool puts the
      // outline back to width 0. What remains afterwards are the widest outline and the distance
      // of the last frame in the air.
      if (part->isFlying()) {
        widest = std::max(widest, part->_outline.width());
        lastDistance = glm::distance(part->transform().position(), s.ui->uiPointInWorld);
      }
    }
    EXPECT_EQ(counts, 1) << "counted once, dt " << dt;
    // For a flight of 1 s at dt 0.1 the count must fall between 1.0 and 1.2 s.
    EXPECT_GE(countedAt, duration - 1e-4f) << dt;
    // The flight's first step is taken at once, its count in the frame after it reaches the end.
    EXPECT_LE(countedAt, duration + 2 * dt + 1e-4f) << "counted at the end of the flight, dt " << dt;
    EXPECT_LT(lastDistance, 2.5f) << "the flight ends at the counter, dt " << dt;
    EXPECT_GT(widest, 0.7f) << "the outline grows toward 1, dt " << dt;
    EXPECT_LT(widest, 1.f) << dt;
    EXPECT_FALSE(part->gameObject().activeSelf());
    ASSERT_FALSE(s.goldPool->pool.empty());
    EXPECT_EQ(s.goldPool->pool.back(), part) << "back in its pool";
    // A pooled part is handed out again, so it must come back with its outline off and its full
    // scale, or the next user would get a shrunken, outlined part.
    EXPECT_FALSE(part->_outline.enabled());
    EXPECT_FLOAT_EQ(part->_outline.width(), 0.f);
    EXPECT_EQ(part->transform().localScale(), part->tempScale());
    EXPECT_NE(part->transform().position(), start);
  }
}

TEST(Take, TheGoldFlightShrinksThePartJustBeforeItArrives) {
  PartsScene s;
  auto* part = static_cast<game::GoldCollectable*>(
      s.Lying(*s.goldPool, ResourceType::Gold, s.train->collectPoint->position()));
  s.train->CollectResources();
  const float duration = part->flightTime();
  const float dt = 1.f / 100.f;
  float elapsed = 0.f, smallest = 1e9f;
  while (part->isFlying() && elapsed < 2.f) {
    s.Frame(dt);
    elapsed += dt;
    if (!part->isFlying()) break;
    const float scale = part->transform().localScale().x;
    // The scale must stay untouched until 0.15 s before the end, with two frames of tolerance: for
    // a flight of 1 s that is up to 0.83 s. After that only the smallest value matters.
    if (elapsed < duration - 0.15f - 2 * dt) {
      EXPECT_FLOAT_EQ(scale, part->tempScale().x) << elapsed;
    }
    smallest = std::min(smallest, scale);
  }
  EXPECT_LT(smallest, 0.2f * part->tempScale().x) << "nearly gone as it reaches the counter";
}

// Walks through the delay, the shrink and the end by frame counts: 14 frames are 0.233 s, 18 are
// 0.3 s and 28 are 0.467 s, against a delay of 0.25 s. The flag decides only what follows the
// shrink, a return to the pool or an active part left at scale 0.
TEST(Take, ResizeToZeroWaitsThenShrinksAndReturnsThePartWhenAsked) {
  for (bool disable : {true, false}) {
    PartsScene s;
    game::ResourceCollectable* part = s.Lying(*s.pool, ResourceType::Rock, {1.f, 0.f, 1.f});
    const glm::vec3 scale = part->tempScale();
    part->ResizeToZero(0.25f, disable);
    s.Frames(14, 1.f / 60.f);  // 0.233 s: still waiting
    EXPECT_EQ(part->transform().localScale(), scale);
    EXPECT_FLOAT_EQ(part->transform().position().y, 0.f);
    s.Frames(4, 1.f / 60.f);  // the shrink has begun: it rises and gets smaller
    EXPECT_LT(part->transform().localScale().x, scale.x);
    EXPECT_GT(part->transform().position().y, 0.f);
    s.Frames(10, 1.f / 60.f);
    EXPECT_FALSE(part->isShrinking());
    EXPECT_EQ(part->gameObject().activeSelf(), !disable);
    EXPECT_EQ(!s.pool->pool.empty(), disable);
    if (!disable) {
      EXPECT_EQ(part->transform().localScale(), glm::vec3(0.f)) << "stays shrunk";
    }
  }
}

// Wood at level 1 and Ore at level 0 have a single colour in the look table, so the result does
// not depend on which variant is chosen. Wood at level 0 has two and would not give a fixed
// answer. The table holds three channels; alpha comes out as 1.
TEST(Take, GetColorIsTheColourOfThePartsMaterial) {
  PartsScene s;
  game::ResourceCollectable* part = s.Lying(*s.pool, ResourceType::Wood, {}, 1.f);
  part->SetType(ResourceType::Wood, 1, 1.f);
  EXPECT_EQ(part->GetColor(), glm::vec4(0.3f, 0.2f, 0.1f, 1.f));
  part->SetType(ResourceType::Ore, 0, 1.f);
  EXPECT_EQ(part->GetColor(), glm::vec4(0.9f, 0.5f, 0.2f, 1.f));
}

TEST(DebugSpawning, HoldingFSpawnsABatchThenOneEveryFrameAfterTheDelay) {
  PartsScene s;
  engine::Transform* point = &s.scene.CreateObject("Spawn Point")->transform();
  point->SetPosition({2.f, 1.f, 3.f});
  point->SetEulerAngles({0.f, 90.f, 0.f});  // forward is +X
  s.pool->_pointToSpawn = point;
  s.pool->_partsPerClick = 2;
  // 0.125 and the frame length 0.0625 are exact in binary, so the countdown reaches exactly 0 on
  // the second frame. With rounded values, the frame on which spawning resumes could shift by one.
  s.pool->_toSpawnDelay = 0.125f;
  s.pool->_timeToSpawn = 0.125f;
  // Frames of 0.0625 s: the countdown runs from the first frame (0.0625 left), reaches 0 on the
  // second and is below 0 on the third; a release starts it over.
  const struct {
    bool held;
    int spawned;
  } frames[] = {{true, 2}, {true, 0}, {true, 2}, {true, 2}, {false, 0}, {true, 2}, {true, 0}, {true, 2}};
  int before = 0;
  int index = 0;
  for (const auto& f : frames) {
    // The key is pressed anew in each held frame, yet the second frame expects no parts: a press
    // of a key already down does not start another batch.
    if (f.held) s.scene.input().PressKey("f");
    else s.scene.input().ReleaseKey("f");
    s.Frame(0.0625f);
    // No part goes back to the pool during this test, so the growth of createdCount is the number
    // spawned in the frame.
    const int made = s.pool->createdCount;
    EXPECT_EQ(made - before, f.spawned) << "frame " << index;
    before = made;
    ++index;
  }
  for (game::ResourceCollectable* part : s.scene.FindAll<game::ResourceCollectable>()) {
    if (part->pool() != s.pool) continue;
    EXPECT_EQ(part->type, ResourceType::SpecialGold);
    EXPECT_FALSE(part->isDropping()) << "debug parts are not dropped";
    // One unit ahead of the spawn point: (2, 1, 3) plus the forward direction (1, 0, 0).
    EXPECT_NEAR(glm::distance(part->transform().position(), glm::vec3(3.f, 1.f, 3.f)), 0.f, 1e-5f);
  }
  // Without a spawn point a pool ignores F; ImitateDebugInput spawns one batch.
  s.goldPool->_partsPerClick = 3;
  s.scene.input().PressKey("f");
  s.Frame(0.0625f);
  EXPECT_EQ(s.goldPool->createdCount, 0);
  s.goldPool->_pointToSpawn = point;
  s.goldPool->ImitateDebugInput();
  EXPECT_EQ(s.goldPool->createdCount, 3);
}

}  // namespace
