#pragma once
// One upgrade's configuration: how many levels it has and the value at each level (entry level − 1).
// Menu buttons and the wagon configuration's durability and damage tables are UpgradeValues.

#include <cstdint>
#include <vector>

namespace game {

struct UpgradeValues {
  std::int32_t maxLevel = 1;
  std::vector<float> values;

  // The value at a level, clamped to the table so a bad level never reads past its end.
  float ValueAt(std::int32_t level) const {
    if (values.empty()) return 0.f;
    std::int32_t index = level - 1;
    if (index < 0) index = 0;
    if (index >= static_cast<std::int32_t>(values.size())) index = static_cast<std::int32_t>(values.size()) - 1;
    return values[static_cast<std::size_t>(index)];
  }
};

}  // namespace game
