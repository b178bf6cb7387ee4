#include "game/ui/Billboard.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

namespace game {

namespace {
constexpr float kTinyDirection = 1e-8f;  // squared length under which there is no direction to face
}

void Billboard::Awake() {
  if (!targetCamera) targetCamera = engine::Camera::Main(scene());
}

void Billboard::LateUpdate() {
  if (!targetCamera) targetCamera = engine::Camera::Main(scene());
  if (!targetCamera) return;
  glm::vec3 direction = targetCamera->transform().position() - transform().position();
  if (_ignoreY) direction.y = 0.f;
  if (_revertForward) direction = -direction;
  if (glm::dot(direction, direction) < kTinyDirection) return;
  const glm::vec3 forward = glm::normalize(direction);
  // Straight up or down has no heading about world up; keep the old rotation then.
  if (std::abs(forward.y) > 0.9999f) return;
  // The world is left-handed (forward +Z, right +X, up +Y): right = up × forward.
  transform().SetRotation(glm::quatLookAtLH(forward, glm::vec3(0.f, 1.f, 0.f)));
}

}  // namespace game
