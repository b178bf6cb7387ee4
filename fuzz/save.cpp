// Fuzz target of the save reader: any bytes must give either a checked record or a fault, never a
// crash, a hang or unbounded memory; a record that reads back holds only values inside the shape's
// bounds (money, speed, the track, levels, veins, parts, the stations' purchases and prices), and
// writes and reads again to the same text. Seeds are real save files in fuzz/corpus/save/.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/persistence/GameDataJson.h"

namespace {

game::SaveShape Shape(int width, int height, bool withContent) {
  game::SaveShape shape;
  shape.gridWidth = width;
  shape.gridHeight = height;
  shape.saveVersion = "0.211";
  if (!withContent) return shape;
  // The ranges of a small scene's content, as the game sets them from its files.
  shape.minWidth = shape.minHeight = {5, 5};
  shape.maxWidthExtent = shape.maxHeightExtent = 20;
  shape.maxWagonLevel = 12;
  shape.maxSpeed = 30.f;
  shape.maxUpgradeLevels = {game::SaveShape::kMaxUpgradeLevel, game::SaveShape::kMaxUpgradeLevel, 11, 11};
  shape.maxPartLevel = 3;
  shape.maxDurability.assign(4, std::vector<float>(5, 300.f));
  return shape;
}

// The small grid lets the fuzzer reach the cells' checks with short inputs (the seeds are 2 x 3
// saves; a real 40 x 40 save is 550 KB, too long to mutate quickly); the 40 x 40 one is the game's.
const game::SaveShape kShapes[] = {Shape(2, 3, false), Shape(2, 3, true), Shape(40, 40, true)};

bool Within(const game::GameData& d, const game::SaveShape& shape) {
  auto extent = [](int v, int low, int high) { return v >= low && v <= high; };
  if (!(d.money >= 0.f && d.gold >= 0.f && d.maxSpeed >= 0.f && d.maxSpeed <= shape.maxSpeed)) return false;
  if (d.expands < 0 || d.expands > shape.MaxExpands()) return false;
  if (!extent(d.road.width.x, shape.minWidth.x, shape.MaxWidthExtent()) ||
      !extent(d.road.width.y, shape.minWidth.y, shape.MaxWidthExtent()) ||
      !extent(d.road.height.x, shape.minHeight.x, shape.MaxHeightExtent()) ||
      !extent(d.road.height.y, shape.minHeight.y, shape.MaxHeightExtent()))
    return false;
  for (std::size_t i = 0; i < d.upgradesLevels.size(); ++i)
    if (!extent(d.upgradesLevels[i], 1, shape.MaxUpgradeLevel(i))) return false;
  for (std::int32_t level : d.wagonsLevels)
    if (!extent(level, shape.minWagonLevel, shape.maxWagonLevel)) return false;
  for (const auto& side : d.sides)
    for (const auto& part : side.parts)
      if (part.price < 0.f || !extent(part.levelType, 0, shape.maxPartLevel)) return false;
  for (const auto& part : d.inventoryParts)
    if (part.price < 0.f || !extent(part.levelType, 0, shape.maxPartLevel)) return false;
  for (const auto& line : d.resourcesLines)
    for (const auto& cell : line.resources) {
      if (cell.durability < 0.f || cell.absorbedDamage < 0.f) return false;
      if (shape.maxDurability.empty()) continue;
      if (cell.level < 0 || static_cast<std::size_t>(cell.level) >= shape.maxDurability.size()) return false;
      const auto& templates = shape.maxDurability[static_cast<std::size_t>(cell.level)];
      if (cell.type < 0 || static_cast<std::size_t>(cell.type) >= templates.size()) return false;
      if (cell.durability > templates[static_cast<std::size_t>(cell.type)]) return false;
    }
  if (d.stations.size() > game::SaveShape::kMaxStations) return false;
  for (const auto& station : d.stations)
    if (!extent(station.purchases, 0, game::SaveShape::kMaxStationPurchases) ||
        !extent(station.costLeft, 0, game::SaveShape::kMaxStationCost) ||
        station.kind.size() > game::SaveShape::kMaxNameLength)
      return false;
  return d.layout.size() <= game::SaveShape::kMaxNameLength;
}

void CheckRoundTrip(const game::GameData& data, const game::SaveShape& shape) {
  if (!Within(data, shape)) __builtin_trap();  // the reader let a value past its bound
  auto text = game::GameDataJson::Write(data);
  if (!text) __builtin_trap();  // a record that passed the checks holds only finite numbers
  auto again = game::GameDataJson::Read(*text, shape);
  if (!again.data || again.otherVersion) __builtin_trap();
  if (game::GameDataJson::Write(*again.data) != text) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(bytes), size);
  for (const auto& shape : kShapes) {
    auto result = game::GameDataJson::Read(text, shape);
    if (result.data && !result.otherVersion) CheckRoundTrip(*result.data, shape);
  }
  return 0;
}
