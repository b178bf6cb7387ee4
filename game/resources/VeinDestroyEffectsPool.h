#pragma once
// A pool of particle effects played where a vein bursts (and where the selling station grinds
// parts): SpawnParticle takes an idle effect, or makes one from the template when none is idle,
// plays it at a world position and takes it back two seconds later. Returned effects are reused
// oldest first; the pool grows without bound and never destroys a copy. The delayed returns wait in
// a list the pool's late update walks, not one routine apiece: the wagons strike many times a
// second, and a routine's frame is an allocation.

#include <functional>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Component.h"
#include "platform/core/RingQueue.h"

namespace engine {
class Transform;
}

namespace game {

class VeinParticleEffect;

class VeinDestroyEffectsPool : public engine::Component {
 public:
  static constexpr float kReturnDelay = 2.f;  // seconds an effect plays before it is idle again
  static constexpr double kDueTolerance = 1e-9;  // as the routines' timed waits: a return due this frame is not put off

  // Builds one effect object under `parent`; the pool calls it whenever no effect is idle.
  using Template = std::function<VeinParticleEffect*(engine::Scene&, engine::Transform* parent)>;

  Template effectTemplate;
  engine::RingQueue<VeinParticleEffect*> pool;  // idle effects, the one returned first at the front
  int createdCount = 0;                  // copies made so far

  VeinParticleEffect* SpawnParticle(glm::vec3 position);
  VeinParticleEffect* SpawnParticle(glm::vec3 position, glm::vec4 color);
  static void SetColor(VeinParticleEffect* item, glm::vec4 color);

  VeinParticleEffect* GetItem();
  VeinParticleEffect* CreateItem();
  // Back at once, its start colour reset to white.
  void ReturnItem(VeinParticleEffect* item);
  // Back after `delay` seconds of game time; the start colour stays.
  void ReturnItem(VeinParticleEffect* item, float delay);

 protected:
  void LateUpdate() override;  // takes back the effects whose delay has run out

 private:
  struct PendingReturn {
    VeinParticleEffect* item;
    double time;  // game time from which it is idle again
  };

  VeinParticleEffect* Play(VeinParticleEffect* item, glm::vec3 position);

  std::vector<PendingReturn> _returns;  // in the order they were asked for
};

}  // namespace game
