/*
 * Copies the settings into the object's ParticleBurst on each play and fires it from the object's
 * current pose.
 */
#include "game/resources/VeinParticleEffect.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/ParticleBurst.h"

namespace game {

void VeinParticleEffect::Awake() {
  if (!burst) burst = gameObject().GetComponent<engine::ParticleBurst>();
}

void VeinParticleEffect::Play() {
  // Counted before the null check, so a play with no burst component still raises it.
  ++playCount;
  if (!burst) return;
  burst->startSize = settings.startSize;
  burst->upwardBias = settings.upwardBias;
  const glm::vec3 at = transform().position() + transform().forward() * settings.forwardOffset;
  burst->Play(at, settings.count, startColor, settings.speed, settings.lifetime, settings.gravity);
}

}  // namespace game
