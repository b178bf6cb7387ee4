#pragma once
// One side of the road as the save sees it: the parts lying on that side are children (or deeper
// descendants) of this component's object, which the track moves outward as it grows. It lists
// them for the save; RoadSidesController does the saving and the laying back.

#include <vector>

#include "game/persistence/GameData.h"
#include "platform/core/Component.h"

namespace game {

class RoadSide : public engine::Component {
 public:
  // One record per active part among the side's descendants, in hierarchy order: its local
  // position with y = 0, its type, level and value. Parts still dropping are saved where they are.
  std::vector<ResourcePartOnRoad> GetResources() const;
};

}  // namespace game
