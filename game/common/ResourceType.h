#pragma once
// The kinds of resource in the economy. Gold is the money and SpecialGold a second currency; wood,
// rock and ore parts are sold for money and never held as amounts of their own.

#include <cstdint>

namespace game {

enum class ResourceType : std::int32_t { Gold = 0, Wood = 1, Rock = 2, Ore = 3, SpecialGold = 4 };

struct ResourceTypesManager {
  static constexpr int resourceTypesCount = 5;  // Gold, Wood, Rock, Ore, SpecialGold
};

}  // namespace game
