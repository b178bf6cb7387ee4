#include "game/resources/StringNumbersToArray.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {

namespace {
constexpr int kLastCountedSeparator = 38;  // the counting pass takes codes below 39 as separators
constexpr int kLastValueSeparator = 41;    // the value pass takes codes up to 41 as separators
constexpr int kDigitZero = 48;             // '0'
constexpr double kHundredths = 100.0;      // GenerateArray keeps two decimals
}  // namespace

std::int32_t StringNumbersToArray::ToInt(double value) {
  if (std::isnan(value)) return 0;
  const double truncated = std::trunc(value);
  if (truncated >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
    return std::numeric_limits<std::int32_t>::max();
  if (truncated <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
    return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(truncated);
}

void StringNumbersToArray::Resize(std::size_t length) {
  _numsDoubleArray.assign(length, 0.0);
  numsFloatArray.assign(length, 0.f);
  numsIntArray.assign(length, 0);
}

void StringNumbersToArray::Derive(std::size_t i) {
  if (floatFromInt) {
    numsIntArray[i] = ToInt(_numsDoubleArray[i]);
    numsFloatArray[i] = static_cast<float>(numsIntArray[i]);
  } else {
    numsFloatArray[i] = static_cast<float>(_numsDoubleArray[i]);
    numsIntArray[i] = ToInt(numsFloatArray[i]);
  }
}

void StringNumbersToArray::MakeArray() {
  // Counting pass: every run of separators is one number.
  std::size_t runs = 0;
  bool inRun = false;
  for (const char ch : stringWithNums) {
    const bool separator = static_cast<unsigned char>(ch) <= kLastCountedSeparator;
    if (separator && !inRun) ++runs;
    inRun = separator;
  }
  Resize(std::min<std::size_t>(runs + (oneMoreSpace ? 1 : 0), kMaxCount));

  // Value pass: the first separator of a run moves on to the next number.
  std::size_t i = 0;
  inRun = false;
  for (const char ch : stringWithNums) {
    const int code = static_cast<unsigned char>(ch);
    if (code <= kLastValueSeparator) {
      if (!inRun) ++i;
      inRun = true;
      continue;
    }
    inRun = false;
    if (i >= _numsDoubleArray.size()) continue;  // more numbers than counted: no room for them
    _numsDoubleArray[i] = _numsDoubleArray[i] * 10.0 + (code - kDigitZero);
  }
  ApplyModifier();
}

void StringNumbersToArray::ApplyModifier() {
  for (std::size_t i = 0; i < _numsDoubleArray.size(); ++i) {
    _numsDoubleArray[i] *= modifier;
    Derive(i);
  }
}

void StringNumbersToArray::GenerateArray() {
  Resize(static_cast<std::size_t>(std::clamp(count, 0, kMaxCount)));
  for (std::size_t i = 0; i < _numsDoubleArray.size(); ++i) {
    // Two decimals, an exact half going to the even neighbour (nearbyint rounds so by default).
    _numsDoubleArray[i] = i == 0 ? static_cast<double>(startNumber)
                                 : std::nearbyint(_numsDoubleArray[i - 1] * modifier * kHundredths) / kHundredths;
    Derive(i);
  }
}

}  // namespace game
