// Fuzz target of the designer's number lists (StringNumbersToArray, `loopline --numbers`): the
// first byte picks the switches and the modifier, the rest is the text. Nothing may crash or read
// past a list; the three lists always have the same length, one per run of separators (plus one),
// and every whole number is its double truncated (or the float's) within the 32-bit range.
// Seeds: fuzz/corpus/numbers/.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/resources/StringNumbersToArray.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace {

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

constexpr float kModifiers[] = {1.f, 1.5f, -2.f, 0.f, 1e30f, -1e-30f, 0.1f, 1000.f};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static engine::Scene scene;
  static game::StringNumbersToArray* numbers =
      scene.CreateObject("numbers")->AddComponent<game::StringNumbersToArray>();
  const std::uint8_t switches = data[0];
  numbers->oneMoreSpace = switches & 1;
  numbers->floatFromInt = switches & 2;
  numbers->modifier = kModifiers[(switches >> 2) & 7];
  numbers->stringWithNums.assign(reinterpret_cast<const char*>(data + 1), size - 1);
  numbers->MakeArray();

  std::size_t runs = 0;
  bool inRun = false;
  for (const char c : numbers->stringWithNums) {
    const bool separator = static_cast<unsigned char>(c) < 39;
    if (separator && !inRun) ++runs;
    inRun = separator;
  }
  const std::size_t expected = runs + (numbers->oneMoreSpace ? 1 : 0);
  Require(numbers->_numsDoubleArray.size() == expected);
  Require(numbers->numsFloatArray.size() == expected);
  Require(numbers->numsIntArray.size() == expected);
  for (std::size_t i = 0; i < expected; ++i) {
    const double source = numbers->floatFromInt ? numbers->_numsDoubleArray[i] : numbers->numsFloatArray[i];
    Require(numbers->numsIntArray[i] == game::StringNumbersToArray::ToInt(source));
  }

  numbers->count = static_cast<std::int32_t>(size % 64);
  numbers->startNumber = static_cast<float>(switches) - 100.f;
  numbers->GenerateArray();
  Require(numbers->_numsDoubleArray.size() == static_cast<std::size_t>(numbers->count));
  return 0;
}
