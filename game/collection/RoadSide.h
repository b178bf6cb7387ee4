#pragma once
// One side of the road as the save sees it: the parts lying on that side are children (or deeper
// descendants) of this component's object, which the track moves outward as it grows. It lists
// them for the save; RoadSidesController does the saving and the laying back. A part that lands
// near a lying part of the same type and level settles into that one's heap (one object standing
// for many parts, with their count and value), so thousands of parts on the road stay a few
// hundred objects and a few hundred save entries.

#include <vector>

#include <glm/vec3.hpp>

#include "game/persistence/GameData.h"
#include "platform/core/Component.h"

namespace game {

class ResourceCollectable;

class RoadSide : public engine::Component {
 public:
  static constexpr std::size_t kCrowd = 40;  // parts lying on a side before landing ones settle into heaps

  // One record per active part among the side's descendants, in hierarchy order: its local
  // position with y = 0, its type, level and value. Parts still dropping are saved where they are.
  std::vector<ResourcePartOnRoad> GetResources() const;

  // A part of this side has landed: on a side with more than kCrowd objects, if a still part (or heap) of its type and level lies within
  // ResourceCollectable::kHeapRadius of it on the ground, it joins that heap. Returns the heap it
  // joined, or null when it stays on its own.
  ResourceCollectable* Settle(ResourceCollectable& landed);

  // The still part or heap of `type` and `level` lying nearest to `position` (local to the side,
  // on the ground) within ResourceCollectable::kHeapRadius, other than `besides`; null if none.
  ResourceCollectable* HeapNear(glm::vec3 position, ResourceType type, int level, const ResourceCollectable* besides) const;
};

}  // namespace game
