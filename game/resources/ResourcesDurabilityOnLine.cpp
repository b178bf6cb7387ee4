/*
 * Turns a JSON list of whole numbers into a table indexed by vein level, and registers the loader
 * for the two content files that use it. Load and Parse differ in where the reader gets its text;
 * both pass it to Read, which checks the list, gathers the faults and decides whether the table is
 * kept. One bad entry empties the table, because leaving a gap out would shift the later levels
 * down.
 */
#include "game/resources/ResourcesDurabilityOnLine.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/content/ContentReader.h"
#include "platform/content/ContentRegistry.h"

namespace game {
namespace {

constexpr const char* kNothingStandsIn = "nothing can stand in for it";
constexpr const char* kUnknownEntry = "is not a known entry";  // the reader's warning, which stays a warning

// Initialising these two constants performs the registration, so it happens during static
// initialisation, before a caller asks for either file.
const bool kDurabilityRegistered =
    engine::ContentRegistry::Add<&ResourcesDurabilityOnLine::Load>(ResourcesDurabilityOnLine::kDurabilityFile, /*required=*/true);
const bool kPartsValuesRegistered =
    engine::ContentRegistry::Add<&ResourcesDurabilityOnLine::Load>(ResourcesDurabilityOnLine::kPartsValuesFile, /*required=*/true);

ResourcesDurabilityOnLine Read(engine::ContentReader& reader, std::vector<engine::ContentFault>* faults) {
  (void)kDurabilityRegistered;
  (void)kPartsValuesRegistered;
  ResourcesDurabilityOnLine table;
  bool whole = reader.usable();
  if (const nlohmann::json* values = reader.Find("/linesValues")) {
    if (!values->is_array() || values->empty()) {
      reader.Refuse("/linesValues", "must be a list of whole numbers, one per vein level from 0");
      whole = false;
    } else if (values->size() > ResourcesDurabilityOnLine::kMaxLevels) {
      reader.Refuse("/linesValues",
                    fmt::format("must hold at most {} levels, not {}", ResourcesDurabilityOnLine::kMaxLevels, values->size()));
      whole = false;
    } else {
      for (std::size_t level = 0; level < values->size(); ++level) {
        const nlohmann::json& value = (*values)[level];
        // A number past the signed 64-bit range would wrap if read as signed, so unsigned values
        // are compared unsigned. A value written as 3.0 is a float and fails both branches.
        const bool inRange =
            value.is_number_unsigned() ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(ResourcesDurabilityOnLine::kMaxValue)
                                       : value.is_number_integer() && value.get<std::int64_t>() >= 0;
        if (!inRange) {
          reader.Refuse(fmt::format("/linesValues/{}", level),
                        fmt::format("must be a whole number from 0 to {}", ResourcesDurabilityOnLine::kMaxValue),
                        kNothingStandsIn);
          whole = false;
          // The loop goes on after a bad entry, so one load reports the later ones too.
          continue;
        }
        table.linesValues.push_back(static_cast<std::int32_t>(value.get<std::int64_t>()));
      }
    }
  }
  std::vector<engine::ContentFault> found = reader.Finish();
  // Faults are raised to fatal after Finish has handed them over and before they move to the
  // caller, who therefore sees the final flags.
  for (engine::ContentFault& fault : found)
    if (fault.line.find(kUnknownEntry) == std::string::npos) fault.fatal = true;
  if (!whole) table.linesValues.clear();
  if (faults) *faults = std::move(found);
  return table;
}

}  // namespace

ResourcesDurabilityOnLine ResourcesDurabilityOnLine::Load(const std::filesystem::path& file,
                                                          std::vector<engine::ContentFault>* faults) {
  engine::ContentReader reader = engine::ContentReader::Open(file, {.version = kVersion, .required = {"/linesValues"}});
  return Read(reader, faults);
}

ResourcesDurabilityOnLine ResourcesDurabilityOnLine::Parse(std::string_view text, const std::string& fileName,
                                                           std::vector<engine::ContentFault>* faults) {
  engine::ContentReader reader =
      engine::ContentReader::Parse(text, fileName, {.version = kVersion, .required = {"/linesValues"}});
  return Read(reader, faults);
}

}  // namespace game
