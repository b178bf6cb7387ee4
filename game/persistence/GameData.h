#pragma once
// The whole progress of a game in one record: money, the track's size, the train's upgrades and
// wagons, the parts in the hold and on the road, and the state of every vein. Savable components
// copy their own members in and out (IDataPersistence); the save file stores the members in this
// order.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "game/common/ResourceType.h"
#include "game/common/UpgradeKinds.h"

namespace game {

struct CameraFollowData {
  glm::vec3 offset{0.f};
  float smoothTime = 0.f;  // 0: nothing saved, the camera keeps its scene values
};

struct RoadSize {
  glm::ivec2 width{5, 5};   // x: left extent, y: right extent
  glm::ivec2 height{5, 5};  // x: top extent, y: bottom extent
  RoadSize() = default;
  RoadSize(glm::ivec2 w, glm::ivec2 h) : width(w), height(h) {}
};

struct ResourcePartOnRoad {
  glm::vec3 position{0.f};  // local to the road side's object
  ResourceType type = ResourceType::Gold;
  std::int32_t levelType = 0;
  float price = 0.f;        // of all the parts the entry stands for
  std::int32_t count = 1;   // parts lying in one heap there (written only above 1)
};

struct RoadSideStruct {
  std::vector<ResourcePartOnRoad> parts;
};

struct ResourcePartInInventory {
  ResourceType type = ResourceType::Gold;
  std::int32_t levelType = 0;
  float price = 0.f;
};

struct ResourceData {
  bool active = true;
  std::int32_t type = 0;  // the layout's resource id of the cell
  std::int32_t level = 0;
  float durability = 0.f;
  float absorbedDamage = 0.f;
  std::int32_t partsDropped = 0;
  std::int32_t partsToDrop = 0;
  std::int32_t currentStage = 0;  // always written as 0; recomputed from the durability on load
};

// What the player has paid at one purchase station beside the track, so a restart neither sells a
// plot again nor forgets a raised price. One per purchase station, in the stations file's order.
struct StationData {
  std::string kind;              // the station's kind as the stations file names it ("speed", "building")
  std::int32_t purchases = 0;    // completed purchases; a plot with one has put up its building
  std::int32_t costLeft = 0;     // the price still to pay (partial payments stay paid); 0: the full price
};

struct ResourcesLine {
  std::vector<ResourceData> resources;
  ResourcesLine() = default;
  explicit ResourcesLine(std::int32_t length) : resources(static_cast<std::size_t>(length > 0 ? length : 0)) {}
};

// Default-constructed, a record holds the zero values a reader starts from; a new game's record
// comes from the grid-sized constructor.
struct GameData {
  GameData() = default;
  // A new game's record: level 1, then Init for a grid of this many columns and rows.
  GameData(int gridWidth, int gridHeight);

  // The start of a level: camera, speed, upgrades, wagons, track, road parts, hold and one vein
  // line per grid column, each with one active entry per row. Members it does not name keep
  // their values.
  void Init(int gridWidth, int gridHeight);
  // Init again, keeping gold; no game path calls it.
  void ResetLevel(int gridWidth, int gridHeight);

  std::string _saveVersion;
  bool restartLevel = false;
  std::int32_t expands = 0;
  std::int32_t level = 1;
  bool isTutorialCompleted = false;
  float money = 0.f;
  float gold = 0.f;
  float maxSpeed = 7.f;
  float levelPlayTime = 0.f;     // seconds played on this level (the win panel's time)
  float levelCoinsEarned = 0.f;  // every rise of the money on this level
  CameraFollowData cameraData;
  std::vector<std::int32_t> upgradesLevels = std::vector<std::int32_t>(UpgradeKinds::kCount, 1);  // one per kind
  std::vector<std::int32_t> wagonsLevels{1};
  double playerPercentOnRoad = 0.0;
  RoadSize road;
  std::vector<RoadSideStruct> sides = std::vector<RoadSideStruct>(4);
  std::vector<ResourcePartInInventory> inventoryParts;
  std::vector<ResourcesLine> resourcesLines;
  // Optional members, after the others: a save without them loads as it always did.
  std::vector<StationData> stations;  // none: every station keeps its scene values
  std::string layout;                 // the level layout the field belongs to; empty: not recorded
};

}  // namespace game
