/*
 * Simulates short-lived particles in a pool whose live entries fill the front. Play() appends
 * behind them, and Step() ages, moves and removes them, keeping the live range free of gaps.
 * Gravity is one value for the whole component, so a new burst also changes the fall of particles
 * already in flight.
 */
#include "platform/render/ParticleBurst.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/RenderWorld.h"

namespace engine {

void ParticleBurst::OnEnable() { scene().System<RenderWorld>().Add(this); }
void ParticleBurst::OnDisable() { scene().System<RenderWorld>().Remove(this); }

void ParticleBurst::Play(glm::vec3 position, int count, glm::vec4 color, float speed, float lifetime,
                         float gravity) {
  // Rejecting a lifetime of zero keeps SizeAt() from dividing by it.
  if (count <= 0 || lifetime <= 0.f) return;
  _gravity = gravity;
  const std::size_t needed = static_cast<std::size_t>(_alive + count);
  if (_particles.size() < needed) _particles.resize(needed);
  Random& random = scene().random();
  for (int i = 0; i < count; ++i) {
    // A direction spread over the sphere, bent upward by upwardBias.
    const float yaw = random.Range(0.f, 6.2831853f);
    // With a bias of 0.6 this gives heights from 0.2 to 1, so nothing starts downward; a bias of 0
    // covers -1 to 1.
    const float y = random.Range(-1.f, 1.f) * (1.f - upwardBias) + upwardBias;
    // The horizontal radius that makes the direction one unit long at height y; the max() absorbs
    // values just below zero.
    const float ring = std::sqrt(std::max(0.f, 1.f - y * y));
    const glm::vec3 direction = glm::normalize(glm::vec3(std::sin(yaw) * ring, y, std::cos(yaw) * ring));
    Particle& p = _particles[static_cast<std::size_t>(_alive++)];
    p.position = position;
    p.velocity = direction * speed * random.Range(0.5f, 1.f);
    p.color = color;
    p.age = 0.f;
    p.lifetime = lifetime * random.Range(0.7f, 1.f);
    p.size = startSize * random.Range(0.7f, 1.3f);
    p.spin = random.Range(0.f, 360.f);
  }
}

float ParticleBurst::SizeAt(const Particle& particle) {
  const float left = 1.f - particle.age / particle.lifetime;
  return particle.size * std::clamp(left, 0.f, 1.f);
}

void ParticleBurst::Step(float dt) {
  for (int i = 0; i < _alive;) {
    Particle& p = _particles[static_cast<std::size_t>(i)];
    p.age += dt;
    if (p.age >= p.lifetime) {  // the last live one takes its slot
      // The index stays put, because the particle moved in from the end has not been stepped yet
      // in this call.
      p = _particles[static_cast<std::size_t>(--_alive)];
      continue;
    }
    p.velocity.y -= _gravity * dt;
    p.position += p.velocity * dt;
    p.spin += 180.f * dt;
    ++i;
  }
}

void ParticleBurst::Update() { Step(scene().time().deltaTime()); }

}  // namespace engine
