#pragma once
// Saves the parts lying on the road and lays them back when a game is continued: one list per road
// side, in the order of GameData.sides. Restored parts come from this controller's own pool and lie
// still, ready to be taken, whichever pool made the parts that were saved.

#include <vector>

#include "game/common/IDataPersistence.h"
#include "platform/core/Component.h"

namespace game {

class ResourceCollectablesPool;
class RoadSide;

class RoadSidesController : public engine::Component, public IDataPersistence {
 public:
  ResourceCollectablesPool* _pool = nullptr;
  std::vector<RoadSide*> _sides;  // in save order; no longer than GameData.sides

  void LoadData(GameData& data) override;
  void SaveData(GameData& data) override;
};

}  // namespace game
