/*
 * Fills the progress record with a new game's or level's starting values. The constructor and
 * ResetLevel both go through Init, so a changed starting value belongs there.
 */
#include "game/persistence/GameData.h"

namespace game {

GameData::GameData(int gridWidth, int gridHeight) {
  level = 1;
  Init(gridWidth, gridHeight);
}

void GameData::Init(int gridWidth, int gridHeight) {
  cameraData = CameraFollowData{};
  maxSpeed = 7.f;  // the train's top speed before any upgrade
  upgradesLevels = {1, 1, 1, 1};
  wagonsLevels = {1};
  road = RoadSize({5, 5}, {5, 5});
  sides = std::vector<RoadSideStruct>(4);
  inventoryParts.clear();
  stations.clear();
  // A negative width gives no lines, not a huge unsigned count.
  resourcesLines.assign(static_cast<std::size_t>(gridWidth > 0 ? gridWidth : 0), ResourcesLine(gridHeight));
}

void GameData::ResetLevel(int gridWidth, int gridHeight) {
  float keptGold = gold;
  Init(gridWidth, gridHeight);
  gold = keptGold;
}

}  // namespace game
