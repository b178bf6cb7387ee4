#include "game/resources/ResourcesRandomizeHeight.h"

#include "game/resources/ResourceVein.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"

namespace game {

void ResourcesRandomizeHeight::Awake() {
  if (_vein && _vein->visual()) {
    engine::Transform& visual = *_vein->visual();
    glm::vec3 scale = visual.localScale();
    scale.y += scene().random().Range(0.f, _maxYExtrude);
    visual.SetLocalScale(scale);
  }
  // Its work is done: it leaves, so a full field walks one component fewer per vein every frame.
  scene().Destroy(this);
}

}  // namespace game
