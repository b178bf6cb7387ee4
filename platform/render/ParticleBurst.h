#pragma once
// Bursts of small cubes flung out from a point (chips of wood and rock, sparks, coins): Play()
// emits them, Update() moves them under gravity and shrinks them to nothing over their life, and
// the renderer draws every live one as an instance of one cube. Particles live in an array that
// grows on demand and is reused, so bursts cost no allocation once warmed up.

#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Component.h"

namespace engine {

struct Particle {
  glm::vec3 position{0.f};
  glm::vec3 velocity{0.f};
  glm::vec4 color{1.f};
  float age = 0.f;
  float lifetime = 1.f;
  float size = 0.2f;
  float spin = 0.f;  // degrees of yaw, for a little tumbling
};

class ParticleBurst : public Component {
 public:
  float startSize = 0.2f;  // world units; particles shrink to zero over their life
  float upwardBias = 0.6f;  // 0: a sphere of directions; 1: a fountain straight up

  // Emits `count` particles at `position` flying out at up to `speed` units/s, living up to
  // `lifetime` seconds and falling with `gravity` units/s².
  void Play(glm::vec3 position, int count, glm::vec4 color, float speed, float lifetime, float gravity);
  void Clear() { _alive = 0; }

  // The live particles are the first aliveCount() entries of particles().
  const std::vector<Particle>& particles() const { return _particles; }
  int aliveCount() const { return _alive; }
  float gravity() const { return _gravity; }
  // Scale of a particle of this age: full size at birth, none at death.
  static float SizeAt(const Particle& particle);

  // Moves the particles by `dt` seconds; Update() calls it with the frame time.
  void Step(float dt);

 protected:
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::vector<Particle> _particles;
  int _alive = 0;
  float _gravity = 9.8f;
};

}  // namespace engine
