#pragma once
// What one level of an upgrade costs in one resource: the inventory resource spent (money is
// ResourceType::Gold), the icon shown beside the amount, and the cost per level (entry level − 1).

#include <cstdint>
#include <string>
#include <vector>

namespace game {

struct Price {
  std::int32_t resourceID = 0;  // a ResourceType value
  std::string resourceIcon;     // sprite name
  std::vector<std::int32_t> values;
};

}  // namespace game
