// Resource parts: the pool's reuse order and the draws a part keeps for life, the materials by
// type and level, and the drop arc from a vein to the road.
#include <gtest/gtest.h>

#include <set>

#include "game/collection/PartTemplates.h"
#include "game/collection/ResourceCollectable.h"
#include "game/collection/ResourceCollectablesPool.h"
#include "game/playfield/TeckTrack.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "collection/PartsScene.h"

namespace {

using collection_test::PartsScene;

// Returning b, a, c tells a queue apart from the other likely orders: a stack would hand back c,
// a, b, and a search by age a, b, c.
TEST(Parts, ThePoolHandsBackPartsInTheOrderTheyWereReturned) {
  PartsScene s;
  game::ResourceCollectable* a = s.pool->GetItem();
  game::ResourceCollectable* b = s.pool->GetItem();
  game::ResourceCollectable* c = s.pool->GetItem();
  EXPECT_EQ(s.pool->createdCount, 3);
  b->ReturnToPool();
  a->ReturnToPool();
  c->ReturnToPool();
  // Checked while a still lies in the pool; the GetItem calls below take it out again.
  EXPECT_FALSE(a->gameObject().activeSelf());
  EXPECT_EQ(a->transform().parent(), &s.pool->transform());
  EXPECT_EQ(s.pool->GetItem(), b);
  EXPECT_EQ(s.pool->GetItem(), a);
  EXPECT_EQ(s.pool->GetItem(), c);
  // All three parts are out again, so this call finds nothing to reuse. The count of 4 after seven
  // calls also shows that the three reuses made no part.
  game::ResourceCollectable* d = s.pool->GetItem();
  EXPECT_NE(d, a);
  EXPECT_NE(d, b);
  EXPECT_NE(d, c);
  EXPECT_EQ(s.pool->createdCount, 4) << "an empty pool makes a new part";
}

TEST(Parts, AReusedPartKeepsTheDrawsOfItsCreation) {
  PartsScene s;
  game::ResourceCollectable* part = s.pool->GetItem();
  // Copied by value before the part goes back, so the later checks compare with what was drawn at
  // creation. The scene's fixed seed makes the draws the same in each run.
  const glm::vec3 scale = part->tempScale();
  const glm::vec3 offset = part->offsetToTrack;
  const float jump = part->dropJumpHeight;
  EXPECT_EQ(part->transform().localScale(), scale);
  // The ranges are 0.85 to 1.15 for the scale, 1 to 2 for the jump height and -0.6 to 0.6 for the
  // sideways offset; the extra 1e-6 only absorbs float rounding.
  EXPECT_NEAR(scale.x, 1.f, 0.15f + 1e-6f);
  EXPECT_EQ(scale.x, scale.z) << "the random change is uniform";
  EXPECT_NEAR(jump, 1.5f, 0.5f + 1e-6f);
  EXPECT_NEAR(offset.x, 0.f, 0.6f + 1e-6f);
  EXPECT_FLOAT_EQ(offset.y, 0.3f);
  part->transform().SetLocalScale(glm::vec3(0.2f));  // shrunk by a station
  part->ReturnToPool();
  EXPECT_EQ(part->transform().localScale(), scale) << "returning restores its own scale";
  // An assert, because the checks after it say something about reuse only if this is the same
  // part.
  ASSERT_EQ(s.pool->GetItem(), part);
  EXPECT_EQ(part->offsetToTrack, offset);
  EXPECT_EQ(part->dropJumpHeight, jump);
  EXPECT_TRUE(part->collider->registered());
}

TEST(Parts, SetTypeDrawsAMaterialOfTheTypeAndLevel) {
  PartsScene s;
  game::ResourceCollectable* part = s.pool->GetItem();
  // The set holds addresses, so a size of 2 also needs SetType to hand out shared materials rather
  // than a fresh copy per call.
  std::set<const engine::Material*> seen;
  for (int i = 0; i < 40; ++i) {
    part->SetType(game::ResourceType::Wood, 0, 2.f);
    seen.insert(part->_renderer->material().get());
  }
  EXPECT_EQ(seen.size(), 2u) << "both colours of wood at level 0 turn up";
  // Wood has a single colour at level 1, so there is nothing to draw and the colour can be
  // compared exactly.
  part->SetType(game::ResourceType::Wood, 1, 3.f);
  EXPECT_EQ(part->_renderer->material()->color(), glm::vec4(0.3f, 0.2f, 0.1f, 1.f));
  EXPECT_EQ(part->type, game::ResourceType::Wood);
  EXPECT_EQ(part->typeLevel, 1);
  EXPECT_FLOAT_EQ(part->value, 3.f);
  part->SetType(game::ResourceType::Gold, 0, 1.f);
  EXPECT_EQ(part->_renderer->mesh(), s.pool->GetMesh(game::ResourceType::Gold));
  EXPECT_NE(s.pool->GetMesh(game::ResourceType::Gold), s.pool->GetMesh(game::ResourceType::Wood))
      << "each type has its own shape";
}

TEST(Parts, AMissingMaterialIsReportedOnceAndTheLookStays) {
  PartsScene s;
  game::ResourceCollectable* part = s.pool->GetItem();
  part->SetType(game::ResourceType::Rock, 0, 1.f);
  const auto before = part->_renderer->material();
  // The capture starts after the valid SetType above, so it holds only what the two missing levels
  // report.
  engine::LogCapture log;
  part->SetType(game::ResourceType::Rock, 5, 1.f);
  // Rock has level 0 only, so level 6 is missing too, yet the one line names level 5: the report
  // is not repeated per level.
  part->SetType(game::ResourceType::Rock, 6, 1.f);
  EXPECT_EQ(part->_renderer->material(), before);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0], "parts pool: no material for type 2 at level 5; the part keeps its look");
}

TEST(Parts, TheDropArcStartsAtTheLandingHeightAndEndsOnTheRoad) {
  PartsScene s;
  game::ResourceCollectable* part = s.pool->GetItem();
  part->transform().SetPosition({4.5f, 2.f, 0.5f});  // a vein's part spawn point, high up
  engine::Transform* side = s.track().sidePoints[1];
  const glm::vec3 target{3.f, 0.7f, 0.5f};
  part->Drop(target, side);
  const float trackY = s.track().transform().position().y;
  // The target's own height of 0.7 plays no part: the goal lies at -0.15 + 0.3 = 0.15 above the
  // track. Only x and z start from the target.
  const glm::vec3 goal{target.x + part->offsetToTrack.x, trackY - 0.15f + part->offsetToTrack.y,
                       target.z + part->offsetToTrack.z};
  EXPECT_EQ(part->transform().parent(), side);
  EXPECT_TRUE(part->isDropping());
  EXPECT_EQ(part->dropGoal(), goal);
  // No frame has run yet, so Drop itself has taken the first step: the height went from 2 to the
  // goal's while x is still at the start.
  EXPECT_NEAR(part->transform().position().y, goal.y, 1e-5f) << "the first step stands at the landing height";
  EXPECT_NEAR(part->transform().position().x, 4.5f, 1e-5f);

  float highest = 0.f;
  int steps = 0;
  // The limit of 100 turns a drop that never ends into a failed step count instead of a hang.
  while (part->isDropping() && steps < 100) {
    s.Frame(0.02f);  // one physics step a frame
    ++steps;
    highest = std::max(highest, part->transform().position().y - goal.y);
    // After n steps p is 0.025 · n and the arc follows q = 2p, so step 10 gives q = 0.5 and step
    // 20 gives q = 1.
    if (steps == 10) {
      EXPECT_NEAR(part->transform().position().y - goal.y, part->dropJumpHeight, 1e-3f)
          << "the top at q = 0.5";
    }
    if (steps == 20) {
      EXPECT_NEAR(part->transform().position().y, goal.y, 1e-3f) << "the arc ends at half the flight";
    }
  }
  // Forty steps of 0.025 bring p to 1; the part still counts as dropping then, and one more step
  // ends it.
  EXPECT_EQ(steps, 41) << "p runs 0 to 1 in 0.025 steps";
  EXPECT_NEAR(highest, part->dropJumpHeight, 1e-3f);
  EXPECT_NEAR(part->transform().position().x, goal.x, 1e-3f);
  EXPECT_NEAR(part->transform().position().z, goal.z, 1e-3f);
  EXPECT_NEAR(part->transform().position().y, goal.y, 1e-3f);
}

}  // namespace

namespace {

TEST(Parts, TheFirstStepOfADropStandsAtTheLandingHeightWhateverTheStartHeight) {
  // The heights lie below, near and far above the road, and each gets a fresh scene.
  for (float startY : {-3.f, 0.f, 0.2f, 2.f, 9.f}) {
    PartsScene s;
    game::ResourceCollectable* part = s.pool->GetItem();
    part->transform().SetPosition({4.5f, startY, 0.5f});
    part->Drop({3.f, 0.7f, 0.5f}, s.track().sidePoints[1]);
    EXPECT_NEAR(part->transform().position().y, part->dropGoal().y, 1e-5f) << "from " << startY;
    EXPECT_NEAR(part->dropGoal().y, s.track().transform().position().y - 0.15f + 0.3f, 1e-5f);
  }
}

}  // namespace
