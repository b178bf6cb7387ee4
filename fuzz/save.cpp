// Fuzz target of the save reader: any bytes must give either a checked record or a fault, never a
// crash, a hang or unbounded memory; and a record that reads back must write and read again to the
// same text. Seeds are real save files in fuzz/corpus/save/.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/persistence/GameDataJson.h"

namespace {

game::SaveShape Shape(int width, int height) {
  game::SaveShape shape;
  shape.gridWidth = width;
  shape.gridHeight = height;
  shape.saveVersion = "0.211";
  return shape;
}

// The small grid lets the fuzzer reach the cells' checks with short inputs (the seeds are 2 x 3
// saves; a real 40 x 40 save is 550 KB, too long to mutate quickly); the 40 x 40 one is the game's.
const game::SaveShape kShapes[] = {Shape(2, 3), Shape(40, 40)};

void CheckRoundTrip(const game::GameData& data, const game::SaveShape& shape) {
  auto text = game::GameDataJson::Write(data);
  if (!text) __builtin_trap();  // a record that passed the checks holds only finite numbers
  auto again = game::GameDataJson::Read(*text, shape);
  if (!again.data || again.otherVersion) __builtin_trap();
  if (game::GameDataJson::Write(*again.data) != text) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(bytes), size);
  for (const auto& shape : kShapes) {
    auto result = game::GameDataJson::Read(text, shape);
    if (result.data && !result.otherVersion) CheckRoundTrip(*result.data, shape);
  }
  return 0;
}
