/*
 * Fires one particle burst per colour from each of two points placed relative to this object's
 * transform, and does nothing without particles.
 */
#include "game/flow/ConfettiBurst.h"

#include <array>

#include <glm/vec4.hpp>

#include "platform/core/Transform.h"
#include "platform/render/ParticleBurst.h"

namespace game {

namespace {

// A party's colours: gold, coral, sky blue, lime and white.
constexpr std::array<glm::vec4, 5> kColours{
    glm::vec4(1.f, 0.80f, 0.20f, 1.f), glm::vec4(1.f, 0.38f, 0.45f, 1.f), glm::vec4(0.30f, 0.72f, 1.f, 1.f),
    glm::vec4(0.55f, 0.92f, 0.30f, 1.f), glm::vec4(1.f, 1.f, 1.f, 1.f)};

}  // namespace

void ConfettiBurst::Play() {
  if (!particles) return;
  const engine::Transform& t = transform();
  const glm::vec3 right = t.right();
  const glm::vec3 down = -t.up();
  // The side mirrors the origin: with kSpread 2.6 the fountains start 5.2 units apart. The
  // object's own axes are used, so they turn with it.
  for (const float side : {-1.f, 1.f}) {
    const glm::vec3 origin = t.position() + right * (side * kSpread) + down * kDrop;
    for (const glm::vec4& colour : kColours)
      particles->Play(origin, kChipsPerColour, colour, kSpeed, kLifetime, kGravity);
  }
}

}  // namespace game
