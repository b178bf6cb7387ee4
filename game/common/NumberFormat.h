#pragma once
// How counters and price labels show amounts, as the game's language writes them: a whole number
// below the language's first unit, and from there one decimal and the unit. English counts in
// thousands ("1.2K", "3.4M", "5.6B"); Chinese counts in ten thousands ("1.2万", "3.4亿",
// "5.6万亿"), and writes 1 000 to 9 999 out in full. The units and their size come from the
// strings table (assets/strings/numbers.json); always a point as the decimal separator.

#include <string>

namespace game {

class NumberFormat {
 public:
  // "unitStep": the size of each unit over the one below, 1000 or 10000; anything else is 1000.
  static constexpr const char* kStepKey = "numbers.unitStep";
  // "unit1" to "unit3": the text of a number of units, "{0}K" or "{0}万".
  static constexpr const char* kUnitKeys[] = {"numbers.unit1", "numbers.unit2", "numbers.unit3"};

  static std::string Counter(float value);
};

}  // namespace game
