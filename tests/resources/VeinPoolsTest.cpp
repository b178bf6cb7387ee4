// The effect pools: growth on demand, the timed return, reuse oldest first, the colour reset,
// and the impact spray turned along the blow.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "VeinTestScene.h"
#include "platform/core/Transform.h"
#include "platform/render/ParticleBurst.h"

namespace {

using vein_test::VeinScene;

// Effects are made when a spawn finds the pool empty, and they return by themselves about two
// seconds after they start.
TEST(VeinPools, TwoSpawnsFromAnEmptyPoolMakeTwoAndTheFirstReturnedIsReusedFirst) {
  VeinScene s;
  game::VeinParticleEffect* first = s.bursts->SpawnParticle({1.f, 0.f, 0.f});
  game::VeinParticleEffect* second = s.bursts->SpawnParticle({2.f, 0.f, 0.f}, {1.f, 0.f, 0.f, 1.f});
  EXPECT_NE(first, second);
  EXPECT_EQ(s.bursts->createdCount, 2);
  EXPECT_TRUE(first->gameObject().activeSelf());
  EXPECT_EQ(first->playCount, 1);
  EXPECT_GT(first->burst->aliveCount(), 0);
  s.Frames(99, 0.02f);  // 1.98 s
  EXPECT_TRUE(s.bursts->pool.empty()) << "effects play for two seconds";
  // Two more steps reach 2.02 s, so the check does not hang on how a hundred additions of 0.02
  // round.
  s.Frames(2, 0.02f);
  ASSERT_EQ(s.bursts->pool.size(), 2u);
  EXPECT_FALSE(first->gameObject().activeSelf());
  EXPECT_EQ(second->startColor, glm::vec4(1.f, 0.f, 0.f, 1.f)) << "the timed return keeps the colour";
  // Both effects are idle here, so the order they come out in shows a queue: a pool that reused
  // the newest first would hand out `second`.
  EXPECT_EQ(s.bursts->SpawnParticle({0.f, 0.f, 0.f}), first);
  EXPECT_EQ(s.bursts->SpawnParticle({0.f, 0.f, 0.f}), second);
  EXPECT_EQ(s.bursts->createdCount, 2);
}

TEST(VeinPools, AnImmediateReturnResetsTheColourToWhite) {
  VeinScene s;
  game::VeinParticleEffect* effect = s.bursts->GetItem();
  game::VeinDestroyEffectsPool::SetColor(effect, {0.f, 1.f, 0.f, 1.f});
  // A return by hand resets the colour, which the timed return leaves alone.
  s.bursts->ReturnItem(effect);
  EXPECT_FALSE(effect->gameObject().activeSelf());
  EXPECT_EQ(effect->startColor, glm::vec4(1.f));
  EXPECT_EQ(s.bursts->GetItem(), effect);
}

TEST(VeinPools, TheSprayLooksAlongTheBlowOrStaysUnturned) {
  VeinScene s;
  // Each direction has length 1 (0.36 + 0.64 = 1), so the dot product below is the cosine of the
  // angle to the forward axis, and 1 means aligned.
  const glm::vec3 directions[] = {{1.f, 0.f, 0.f}, {0.f, 0.6f, -0.8f}, {-0.6f, 0.8f, 0.f}};
  for (const glm::vec3& direction : directions) {
    game::VeinParticleEffect* spray = s.sprays->SpawnParticle({0.f, 1.f, 0.f}, direction);
    const glm::vec3 forward = spray->transform().forward();
    EXPECT_NEAR(glm::dot(forward, direction), 1.f, 1e-4f)
        << direction.x << " " << direction.y << " " << direction.z;
  }
  // A zero vector has no direction to turn to, and normalizing it would give NaN, so the rotation
  // must stay the identity.
  game::VeinParticleEffect* unturned = s.sprays->SpawnParticle({0.f, 1.f, 0.f}, glm::vec3(0.f));
  EXPECT_EQ(unturned->transform().rotation(), glm::quat(1.f, 0.f, 0.f, 0.f));
}

TEST(VeinPools, AVeinsImpactSprayFacesTheToolAndLiftsUp) {
  VeinScene s;
  game::ResourceVein* vein = s.MakeVein(100);
  const glm::vec3 tool = vein->transform().position() + glm::vec3(0.f, 0.f, -3.f);
  // One point of 100 leaves the vein alive, so the spray is the only effect in the scene and
  // `back()` below must find it.
  vein->Damage(1.f, tool);
  ASSERT_EQ(s.sprays->createdCount, 1);
  auto* spray = s.scene.FindAll<game::VeinParticleEffect>().back();
  // (0, 0, -3) + (0, 1, 0), made of length 1.
  const glm::vec3 expected = glm::normalize(glm::vec3(0.f, 1.f, -3.f));
  EXPECT_NEAR(glm::dot(spray->transform().forward(), expected), 1.f, 1e-4f);
  EXPECT_EQ(spray->transform().position(), vein->partsPositions[3]->position());
}

TEST(VeinPools, ATemplatesEffectStartsInItsColourUntilAnImmediateReturn) {
  VeinScene s;
  game::VeinParticleEffect::Settings gold{.count = 5, .color = {1.f, 0.8f, 0.2f}};
  // The template has to be set before the first spawn, because the pool builds its effects from it
  // on demand.
  s.sprays->effectTemplate = game::VeinTemplates::EffectTemplate(gold, "Gold Spray");
  game::VeinParticleEffect* spray = s.sprays->SpawnParticle({0.f, 1.f, 0.f}, glm::vec3(0.f, 0.f, 1.f));
  EXPECT_EQ(spray->gameObject().name(), "Gold Spray");
  EXPECT_EQ(spray->startColor, glm::vec4(1.f, 0.8f, 0.2f, 1.f));
  EXPECT_EQ(spray->burst->aliveCount(), 5);
  EXPECT_EQ(spray->burst->particles()[0].color, glm::vec4(1.f, 0.8f, 0.2f, 1.f));
  s.Frames(101, 0.02f);
  ASSERT_EQ(s.sprays->pool.size(), 1u);
  EXPECT_EQ(spray->startColor, glm::vec4(1.f, 0.8f, 0.2f, 1.f)) << "the timed return keeps it";
  // The pool holds just one effect, so `again` is the same object as `spray`.
  game::VeinParticleEffect* again = s.sprays->GetItem();
  s.sprays->ReturnItem(again);
  EXPECT_EQ(again->startColor, glm::vec4(1.f)) << "an immediate return resets it to white";
}

}  // namespace
