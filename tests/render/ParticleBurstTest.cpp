/*
 * Runs particle bursts by hand, with Play to launch and Step to advance time, and checks motion,
 * lifetime, slot reuse and repeatability. Velocities and lifetimes are random within limits, so
 * the first test checks ranges, while the second fixes the seed.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/RenderWorld.h"

namespace engine {
namespace {

TEST(ParticleBurst, FliesFallsShrinksAndIsReused) {
  Scene scene;
  auto* burst = scene.CreateObject("Chips")->AddComponent<ParticleBurst>();
  EXPECT_EQ(scene.System<RenderWorld>().bursts().size(), 1u);
  burst->Play(glm::vec3(0, 1, 0), 30, glm::vec4(1, 0, 0, 1), 5.f, 1.f, 10.f);
  ASSERT_EQ(burst->aliveCount(), 30);
  for (int i = 0; i < burst->aliveCount(); ++i) {
    const Particle& p = burst->particles()[i];
    EXPECT_LE(glm::length(p.velocity), 5.f + 1e-4f);
    EXPECT_GE(p.lifetime, 0.7f - 1e-4f);
    EXPECT_LE(p.lifetime, 1.f + 1e-4f);
  }
  // Copied by value, since Step changes the particles. Lifetimes of at least 0.7 s keep this one
  // alive through the first step.
  const Particle before = burst->particles()[0];
  burst->Step(0.1f);
  const Particle after = burst->particles()[0];
  // Gravity 10 over 0.1 s takes 1 off the vertical speed.
  EXPECT_NEAR(after.velocity.y, before.velocity.y - 1.f, 1e-4f);
  EXPECT_LT(ParticleBurst::SizeAt(after), ParticleBurst::SizeAt(before));
  for (int i = 0; i < 7; ++i) burst->Step(0.1f);  // 0.8 s: some have died, none lived past 1 s
  EXPECT_LT(burst->aliveCount(), 30);
  // Eleven steps make 1.1 s, past the longest lifetime.
  for (int i = 0; i < 3; ++i) burst->Step(0.1f);
  EXPECT_EQ(burst->aliveCount(), 0);

  const std::size_t capacity = burst->particles().size();
  burst->Play(glm::vec3(0.f), 20, glm::vec4(1.f), 1.f, 1.f, 0.f);
  EXPECT_EQ(burst->particles().size(), capacity);  // reused, not grown
  // Launching zero particles must leave the 20 in flight alone.
  burst->Play(glm::vec3(0.f), 0, glm::vec4(1.f), 1.f, 1.f, 0.f);
  EXPECT_EQ(burst->aliveCount(), 20);
}

TEST(ParticleBurst, SameSeedSameBurst) {
  glm::vec3 first[2];
  for (int run = 0; run < 2; ++run) {
    Scene scene;
    // Seeding must come before Play, which draws the random values.
    scene.random().Seed(7);
    auto* burst = scene.CreateObject("Chips")->AddComponent<ParticleBurst>();
    burst->Play(glm::vec3(0.f), 3, glm::vec4(1.f), 2.f, 1.f, 9.8f);
    // The last of three particles also depends on the draws made for the earlier ones.
    first[run] = burst->particles()[2].velocity;
  }
  EXPECT_EQ(first[0], first[1]);
}

}  // namespace
}  // namespace engine
