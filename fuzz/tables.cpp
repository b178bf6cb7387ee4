// Fuzz target of the resource field's content files: the bytes are read as the vein templates
// (config/veins.json), as both number tables by vein level (config/resourcesDurability.json and
// config/partsValues.json), as the part templates (config/parts.json), and each result is checked
// against the shipped level the way the level's content is. None may crash or hang; every fault is
// one line naming its file; a table holds only values inside its bounds, and a table or template
// set with a fatal fault is handed back empty. Seeds: fuzz/corpus/tables/.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/collection/PartTemplates.h"
#include "game/resources/LevelContent.h"
#include "game/resources/ResourcesDurabilityOnLine.h"
#include "game/resources/VeinTemplates.h"
#include "platform/app/TextResources.h"
#include "platform/core/Log.h"

namespace {

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

bool AnyFatal(const std::vector<engine::ContentFault>& faults) {
  for (const engine::ContentFault& fault : faults)
    if (fault.fatal) return true;
  return false;
}

void CheckLines(const std::vector<engine::ContentFault>& faults, std::string_view file) {
  for (const engine::ContentFault& fault : faults) {
    Require(fault.line.find(file) != std::string::npos);
    for (char c : fault.line) Require(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F);
  }
}

constexpr int kSide = 9;  // a small field from the shipped level: the checks of 40 x 40 cells would cost 10 ms an input

// The shipped content the tables are checked against, its field cut to kSide x kSide cells taken
// across the whole level (so every level and template of it appears); read once.
const std::optional<game::LevelContent>& Shipped() {
  static const std::optional<game::LevelContent> content = [] {
    const engine::TextResources resources;
    std::optional<game::LevelContent> loaded =
        game::LevelContent::Load(resources.assetsRoot(), game::LevelContent::kFirstLevel, nullptr, true);
    if (!loaded->usable) return std::optional<game::LevelContent>();  // run without the checks across files
    const game::LevelData full = loaded->layout;
    loaded->layout.Resize(kSide, kSide);
    for (int x = 0; x < kSide; ++x)
      for (int y = 0; y < kSide; ++y)
        loaded->layout.At(x, y) = full.At(x * full.layoutWidth() / kSide, y * full.layoutHeight() / kSide);
    loaded->playfield.gridWidth = loaded->playfield.gridHeight = kSide;
    loaded->playfield.startWidth = loaded->playfield.startHeight = glm::ivec2(1, 1);
    return loaded;
  }();
  return content;
}

game::LevelContent::Names Names() {
  return {"Levels/Level1", game::ResourcesDurabilityOnLine::kDurabilityFile, game::ResourcesDurabilityOnLine::kPartsValuesFile,
          game::VeinTemplates::kFile, "config/playfield.json", ""};
}

void LoadTable(std::string_view text, const char* file, bool durability) {
  std::vector<engine::ContentFault> faults;
  const game::ResourcesDurabilityOnLine table = game::ResourcesDurabilityOnLine::Parse(text, file, &faults);
  CheckLines(faults, file);
  if (AnyFatal(faults)) Require(table.linesValues.empty());  // an unknown member is only named
  Require(table.linesValues.size() <= static_cast<std::size_t>(game::ResourcesDurabilityOnLine::kMaxLevels));
  for (std::int32_t value : table.linesValues) Require(value >= 0 && value <= game::ResourcesDurabilityOnLine::kMaxValue);
  if (const auto& shipped = Shipped()) {
    const auto checks = game::LevelContent::Check(shipped->layout, shipped->playfield,
                                                  durability ? &table : &shipped->durability,
                                                  durability ? &shipped->partsValues : &table, &shipped->templates, Names());
    for (const engine::ContentFault& fault : checks)
      for (char c : fault.line) Require(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F);
  }
}

void LoadVeins(std::string_view text) {
  std::vector<engine::ContentFault> faults;
  const game::VeinTemplates veins = game::VeinTemplates::Parse(text, game::VeinTemplates::kFile, &faults);
  CheckLines(faults, game::VeinTemplates::kFile);
  if (AnyFatal(faults)) Require(veins.levelCount() == 0);
  if (const auto& shipped = Shipped()) {
    const auto checks = game::LevelContent::Check(shipped->layout, shipped->playfield, &shipped->durability,
                                                  &shipped->partsValues, &veins, Names());
    for (const engine::ContentFault& fault : checks)
      for (char c : fault.line) Require(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F);
  }
  // The part templates read against the templates just read, as the game scene does.
  std::vector<engine::ContentFault> partFaults;
  (void)game::PartTemplates::Parse(text, game::PartTemplates::kFile, &partFaults, &veins);
  CheckLines(partFaults, game::PartTemplates::kFile);
}

void LoadParts(std::string_view text) {
  std::vector<engine::ContentFault> faults;
  const auto& shipped = Shipped();
  (void)game::PartTemplates::Parse(text, game::PartTemplates::kFile, &faults, shipped ? &shipped->templates : nullptr);
  CheckLines(faults, game::PartTemplates::kFile);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetSink([](engine::LogLevel, std::string_view) {});  // thousands of lines a second otherwise
  (void)Shipped();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(bytes), size);
  LoadTable(text, game::ResourcesDurabilityOnLine::kDurabilityFile, true);
  LoadTable(text, game::ResourcesDurabilityOnLine::kPartsValuesFile, false);
  LoadVeins(text);
  LoadParts(text);
  return 0;
}
