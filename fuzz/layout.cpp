// Fuzz target of the resource field's layout reader: any bytes must give a layout or faults, never a
// crash, a hang or unbounded memory. A layout that reads holds only cells inside the reader's bounds,
// writes and reads back to the same cells without a fault, and goes through the checks against the
// shipped grid, tables and templates; every fault is one line naming its file. Seeds: the shipped
// level and small layouts in fuzz/corpus/layout/.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/resources/LevelContent.h"
#include "game/resources/LevelData.h"
#include "platform/app/TextResources.h"
#include "platform/core/Log.h"

namespace {

constexpr const char* kFile = "Levels/Fuzz";

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

void CheckLines(const std::vector<engine::ContentFault>& faults) {
  for (const engine::ContentFault& fault : faults) {
    Require(fault.line.rfind(kFile, 0) == 0 || fault.line.rfind("config/", 0) == 0);
    for (char c : fault.line) Require(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F);
  }
}

// The shipped content the game checks a layout against; read once.
const std::optional<game::LevelContent>& Shipped() {
  static const std::optional<game::LevelContent> content = [] {
    const engine::TextResources resources;
    std::optional<game::LevelContent> loaded =
        game::LevelContent::Load(resources.assetsRoot(), game::LevelContent::kFirstLevel, nullptr, true);
    if (!loaded->usable) loaded.reset();  // run without the checks across files
    return loaded;
  }();
  return content;
}

void CheckRoundTrip(const game::LevelData& layout) {
  std::vector<engine::ContentFault> faults;
  const game::LevelData again = game::LevelData::Parse(layout.ToJson(), kFile, &faults);
  Require(faults.empty());
  Require(again.layoutWidth() == layout.layoutWidth() && again.layoutHeight() == layout.layoutHeight());
  for (int x = 0; x < layout.layoutWidth(); ++x)
    for (int y = 0; y < layout.layoutHeight(); ++y) Require(again.At(x, y) == layout.At(x, y));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetSink([](engine::LogLevel, std::string_view) {});  // thousands of lines a second otherwise
  (void)Shipped();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(bytes), size);
  std::vector<engine::ContentFault> faults;
  const game::LevelData layout = game::LevelData::Parse(text, kFile, &faults);
  CheckLines(faults);
  if (!layout.hasLayout()) return 0;
  Require(layout.layoutWidth() <= game::LevelData::kMaxSide && layout.layoutHeight() <= game::LevelData::kMaxSide);
  for (int x = 0; x < layout.layoutWidth(); ++x)
    for (int y = 0; y < layout.layoutHeight(); ++y) {
      const game::ResourceInfo& cell = layout.At(x, y);
      Require(cell.ResourceId >= 0 && cell.ResourceId <= game::LevelData::kMaxResourceId);
      Require(cell.level >= 0 && cell.level <= game::LevelData::kMaxLevel);
    }
  bool fatal = false;
  for (const engine::ContentFault& fault : faults) fatal = fatal || fault.fatal;
  if (!fatal) CheckRoundTrip(layout);
  if (const auto& shipped = Shipped()) {
    const game::LevelContent::Names names{kFile, "config/resourcesDurability.json", "config/partsValues.json",
                                          "config/veins.json", "config/playfield.json", ""};
    const std::vector<engine::ContentFault> checks = game::LevelContent::Check(
        layout, shipped->playfield, &shipped->durability, &shipped->partsValues, &shipped->templates, names);
    CheckLines(checks);
  }
  return 0;
}
