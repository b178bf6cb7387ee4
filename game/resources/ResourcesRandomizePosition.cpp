#include "game/resources/ResourcesRandomizePosition.h"

#include "game/resources/ResourceVein.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"

namespace game {

void ResourcesRandomizePosition::Awake() {
  if (_vein && _vein->visual()) {
    engine::Transform& visual = *_vein->visual();
    engine::Random& random = scene().random();
    glm::vec3 position = visual.localPosition();
    position.x += random.Range(-_range, _range);
    position.z += random.Range(-_range, _range);
    visual.SetLocalPosition(position);
  }
  // Its work is done: it leaves, so a full field walks one component fewer per vein every frame.
  scene().Destroy(this);
}

}  // namespace game
