#pragma once
// A designer's aid for filling number tables such as a durability table's linesValues: it reads the
// numbers out of a text ("12 7 300") or makes a geometric row of them (10, 15, 22.5, ...), scales
// them by a modifier, and hands them back as doubles, floats and whole numbers of the same length.
// `loopline --numbers` drives it from the command line and prints the three arrays.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace game {

class StringNumbersToArray : public engine::Component {
 public:
  static constexpr int kMaxCount = 100000;  // far past any table; keeps a typo from filling the memory

  // ---- Settings ----------------------------------------------------------------------------------
  std::string stringWithNums;
  float startNumber = 1.f;    // element 0 of GenerateArray
  std::int32_t count = 25;    // elements of GenerateArray
  float modifier = 1.f;       // each number is multiplied by it (GenerateArray: each step)
  bool oneMoreSpace = false;  // the text has no separator after its last number
  bool floatFromInt = true;   // floats are the truncated whole numbers, not the doubles

  // ---- Results -----------------------------------------------------------------------------------
  std::vector<double> _numsDoubleArray;
  std::vector<float> numsFloatArray;
  std::vector<std::int32_t> numsIntArray;

  // Reads stringWithNums, then ApplyModifier. Every run of characters below code 39 (controls,
  // space, !"#$%&) counts one number; every other character is a digit worth its code - 48, and
  // the codes 39 to 41 ('()) also end a number. A number past the counted ones is left out.
  void MakeArray();
  // Multiplies every double by modifier and derives the floats and whole numbers from it.
  void ApplyModifier();
  // `count` elements: startNumber, then each the previous times modifier rounded to 2 decimals.
  void GenerateArray();

  // Truncation toward zero that stays inside int32 (NaN gives 0), as a table needs.
  static std::int32_t ToInt(double value);

 private:
  void Resize(std::size_t length);
  void Derive(std::size_t i);  // the float and whole number of element i from its double
};

}  // namespace game
