#pragma once
// How counters and price labels show amounts: one decimal and "M" from a million, one decimal and
// "千" from a thousand, a whole number below that. Always a point as the decimal separator.

#include <string>

namespace game {

class NumberFormat {
 public:
  static std::string Counter(float value);
};

}  // namespace game
