#pragma once
// The pool of the chips that spray off a vein when it is hit: the destroy-effects pool's spawn,
// then the effect turned to look along the blow's direction (world up as its up), so the spray
// leaves the side the tool struck. A zero direction leaves the effect as it was.

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "game/resources/VeinDestroyEffectsPool.h"

namespace game {

class VeinImpactParticlesPool : public VeinDestroyEffectsPool {
 public:
  static constexpr float kParallelToUp = 1e-4f;  // below this the look direction is taken as straight up

  using VeinDestroyEffectsPool::SpawnParticle;
  VeinParticleEffect* SpawnParticle(glm::vec3 position, glm::vec3 lookDirection);
  VeinParticleEffect* SpawnParticle(glm::vec3 position, glm::vec4 color, glm::vec3 lookDirection);

 private:
  static void Turn(VeinParticleEffect* item, glm::vec3 lookDirection);
};

}  // namespace game
