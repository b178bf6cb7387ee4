/*
 * Lists the parts lying under one side's transform and merges newly landed ones into nearby heaps.
 * The listing walks the whole subtree, while the heap search looks at direct children and compares
 * their local positions. Settling runs that search around the landed part and hands the part to
 * the heap it finds.
 */
#include "game/collection/RoadSide.h"

#include "game/collection/ResourceCollectable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"

namespace game {

namespace {

void Collect(const engine::Transform& node, std::vector<ResourcePartOnRoad>& out) {
  for (const engine::Transform* child : node.children()) {
    const engine::GameObject& object = child->gameObject();
    // An inactive object hides its whole subtree, since the walk goes no deeper from here.
    if (!object.activeInHierarchy()) continue;
    if (const auto* part = object.GetComponent<ResourceCollectable>()) {
      glm::vec3 position = child->localPosition();
      position.y = 0.f;  // restored parts lie on the side's own height
      out.push_back(ResourcePartOnRoad{position, part->type, part->typeLevel, part->value, part->count});
    }
    Collect(*child, out);
  }
}

}  // namespace

ResourceCollectable* RoadSide::HeapNear(glm::vec3 position, ResourceType type, int level,
                                       const ResourceCollectable* besides) const {
  ResourceCollectable* nearest = nullptr;
  // Squared, like the distances below, so no root is needed.
  float best = ResourceCollectable::kHeapRadius * ResourceCollectable::kHeapRadius;
  for (const engine::Transform* child : transform().children()) {
    auto* part = child->gameObject().GetComponent<ResourceCollectable>();
    if (!part || part == besides || !child->gameObject().activeSelf()) continue;
    if (part->type != type || part->typeLevel != level || part->isDropping() || part->isShrinking()) continue;
    if (part->collider && !part->collider->enabled()) continue;  // being taken
    const glm::vec3 d = child->localPosition() - position;
    const float distance = d.x * d.x + d.z * d.z;
    // A part exactly on the radius still counts, and of two equally near the later child wins.
    if (distance <= best) {
      best = distance;
      nearest = part;
    }
  }
  return nearest;
}

ResourceCollectable* RoadSide::Settle(ResourceCollectable& landed) {
  // Local positions compare only between children of the same parent.
  if (landed.transform().parent() != &transform()) return nullptr;
  // A few parts lie where they fell; heaps form once the side gets crowded.
  if (transform().children().size() <= kCrowd) return nullptr;
  // Without the exclusion the landed part would find itself at distance 0.
  ResourceCollectable* heap = HeapNear(landed.transform().localPosition(), landed.type, landed.typeLevel, &landed);
  if (heap) heap->Absorb(landed);
  return heap;
}

std::vector<ResourcePartOnRoad> RoadSide::GetResources() const {
  std::vector<ResourcePartOnRoad> parts;
  Collect(transform(), parts);
  return parts;
}

}  // namespace game
