#include "game/resources/VeinImpactParticlesPool.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

#include "game/resources/VeinParticleEffect.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace game {

VeinParticleEffect* VeinImpactParticlesPool::SpawnParticle(glm::vec3 position, glm::vec3 lookDirection) {
  VeinParticleEffect* item = GetItem();
  if (!item) return nullptr;
  Turn(item, lookDirection);
  item->transform().SetPosition(position);
  item->Play();
  ReturnItem(item, kReturnDelay);
  return item;
}

VeinParticleEffect* VeinImpactParticlesPool::SpawnParticle(glm::vec3 position, glm::vec4 color,
                                                           glm::vec3 lookDirection) {
  VeinParticleEffect* item = GetItem();
  if (!item) return nullptr;
  SetColor(item, color);
  Turn(item, lookDirection);
  item->transform().SetPosition(position);
  item->Play();
  ReturnItem(item, kReturnDelay);
  return item;
}

void VeinImpactParticlesPool::Turn(VeinParticleEffect* item, glm::vec3 lookDirection) {
  const float length = glm::length(lookDirection);
  if (length <= 0.f) return;
  const glm::vec3 forward = lookDirection / length;
  // Looking straight up (or down) has no yaw to take from world up: keep the current yaw.
  const glm::vec3 flat{forward.x, 0.f, forward.z};
  const float yaw = glm::length(flat) < kParallelToUp ? item->transform().eulerAngles().y
                                                      : glm::degrees(std::atan2(forward.x, forward.z));
  // Positive pitch about X tips forward (0, 0, 1) down toward −Y in the engine's Euler order.
  const float pitch = -glm::degrees(std::asin(glm::clamp(forward.y, -1.f, 1.f)));
  item->transform().SetEulerAngles({pitch, yaw, 0.f});
}

}  // namespace game
