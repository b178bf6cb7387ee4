#pragma once
// The two ways the game turns a float into a whole number: to the nearest, with an exact half
// going to the even neighbour, and truncation toward zero (the default for conversions).

#include <cmath>
#include <cstdint>

namespace game {

class Rounding {
 public:
  static std::int32_t RoundToEven(float value) { return static_cast<std::int32_t>(std::nearbyint(value)); }
  static std::int32_t Truncate(float value) { return static_cast<std::int32_t>(value); }
};

}  // namespace game
