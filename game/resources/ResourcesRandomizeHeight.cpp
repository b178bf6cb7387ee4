#include "game/resources/ResourcesRandomizeHeight.h"

#include "game/resources/ResourceVein.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"

namespace game {

void ResourcesRandomizeHeight::Awake() {
  if (!_vein || !_vein->visual()) return;
  engine::Transform& visual = *_vein->visual();
  glm::vec3 scale = visual.localScale();
  scale.y += scene().random().Range(0.f, _maxYExtrude);
  visual.SetLocalScale(scale);
}

}  // namespace game
