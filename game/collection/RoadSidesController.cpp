#include "game/collection/RoadSidesController.h"

#include <algorithm>

#include "game/collection/ResourceCollectable.h"
#include "game/collection/ResourceCollectablesPool.h"
#include "game/collection/RoadSide.h"
#include "game/persistence/GameData.h"
#include "platform/core/Transform.h"

namespace game {

void RoadSidesController::SaveData(GameData& data) {
  // The record keeps four sides; a longer list in the scene is a wiring fault, and its extra
  // sides are not saved rather than growing the record past what a save may hold.
  const std::size_t count = std::min(_sides.size(), data.sides.size());
  for (std::size_t i = 0; i < count; ++i)
    data.sides[i] = RoadSideStruct{_sides[i] ? _sides[i]->GetResources() : std::vector<ResourcePartOnRoad>{}};
}

void RoadSidesController::LoadData(GameData& data) {
  if (!_pool) return;
  const std::size_t count = std::min(_sides.size(), data.sides.size());
  for (std::size_t i = 0; i < count; ++i) {
    if (!_sides[i]) continue;
    for (const ResourcePartOnRoad& saved : data.sides[i].parts) {
      ResourceCollectable* part = _pool->GetItem();
      if (!part) return;
      part->SetType(saved.type, saved.levelType, saved.price);
      part->count = std::max(1, saved.count);
      part->transform().SetParent(&_sides[i]->transform(), false);
      part->transform().SetLocalPosition(saved.position);
      part->ApplyHeapScale();
    }
  }
}

}  // namespace game
