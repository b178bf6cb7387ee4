/*
 * Walks the object tree below a side depth first and appends a record for each active part, a
 * parent before its children. GetResources starts from its own transform, whose object is not
 * itself tested.
 */
#include "game/collection/RoadSide.h"

#include "game/collection/ResourceCollectable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace game {

namespace {

void Collect(const engine::Transform& node, std::vector<ResourcePartOnRoad>& out) {
  for (const engine::Transform* child : node.children()) {
    const engine::GameObject& object = child->gameObject();
    // Skipping here leaves out the whole subtree, not just this object.
    if (!object.activeInHierarchy()) continue;
    if (const auto* part = object.GetComponent<ResourceCollectable>()) {
      glm::vec3 position = child->localPosition();
      position.y = 0.f;  // restored parts lie on the side's own height
      out.push_back(ResourcePartOnRoad{position, part->type, part->typeLevel, part->value});
    }
    Collect(*child, out);
  }
}

}  // namespace

std::vector<ResourcePartOnRoad> RoadSide::GetResources() const {
  std::vector<ResourcePartOnRoad> parts;
  Collect(transform(), parts);
  return parts;
}

}  // namespace game
