#include "game/ui/LoadingCircle.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"

namespace game {

void LoadingCircle::Start() {
  if (!rectComponent) rectComponent = gameObject().GetComponent<engine::RectTransform>();
}

void LoadingCircle::Update() {
  if (!rectComponent) return;
  engine::Transform& t = rectComponent->transform();
  glm::vec3 angles = t.localEulerAngles();
  // Kept in [0, 360) so a ring that spins for hours keeps its precision.
  angles.z = std::fmod(angles.z + rotateSpeed * scene().time().deltaTime() + 360.f, 360.f);
  t.SetLocalEulerAngles(angles);
}

}  // namespace game
