#include "game/resources/ResourcesRandomizeRotation.h"

#include "game/resources/ResourceVein.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"

namespace game {

void ResourcesRandomizeRotation::Awake() {
  if (_vein && _vein->visual()) {
    engine::Transform& visual = *_vein->visual();
    const glm::vec3 euler = visual.eulerAngles();
    visual.SetEulerAngles({euler.x, scene().random().Range(0.f, _maxRotation), euler.z});
  }
  // Its work is done: it leaves, so a full field walks one component fewer per vein every frame.
  scene().Destroy(this);
}

}  // namespace game
