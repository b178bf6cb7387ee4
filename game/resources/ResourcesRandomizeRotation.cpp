#include "game/resources/ResourcesRandomizeRotation.h"

#include "game/resources/ResourceVein.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"

namespace game {

void ResourcesRandomizeRotation::Awake() {
  if (!_vein || !_vein->visual()) return;
  engine::Transform& visual = *_vein->visual();
  const glm::vec3 euler = visual.eulerAngles();
  visual.SetEulerAngles({euler.x, scene().random().Range(0.f, _maxRotation), euler.z});
}

}  // namespace game
