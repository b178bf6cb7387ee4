#pragma once
// What a level layout says about one grid cell: which vein template of the cell's level to place
// there (ResourceId, an index into that level's templates, not a ResourceType) and the vein level,
// which picks the template group, the durability and part-value table entries and the extra height.

#include <cstdint>

namespace game {

struct ResourceInfo {
  std::int32_t ResourceId = 0;  // template index within the level's templates
  std::int32_t level = 0;       // vein level, 0 or more

  ResourceInfo() = default;
  ResourceInfo(std::int32_t id, std::int32_t level) : ResourceId(id), level(level) {}
  bool operator==(const ResourceInfo&) const = default;
};

}  // namespace game
