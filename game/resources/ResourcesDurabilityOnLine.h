#pragma once
// A number table by vein level: the base durability of a vein of each level, or the money value of
// each part a vein of each level throws. The resource spawner holds one of each and reads them when
// it sets up a vein. Both ship as content files (config/resourcesDurability.json and
// config/partsValues.json, docs/levels.md); nothing can stand in for either.

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/content/ContentFault.h"

namespace game {

class ResourcesDurabilityOnLine {
 public:
  static constexpr int kVersion = 1;                 // the "version" the loader accepts
  static constexpr int kMaxLevels = 1000;            // entries; far past any layout
  static constexpr std::int64_t kMaxValue = 1'000'000'000;  // a value per level; times a multiplier it stays a finite float
  static constexpr const char* kDurabilityFile = "config/resourcesDurability.json";
  static constexpr const char* kPartsValuesFile = "config/partsValues.json";

  std::vector<std::int32_t> linesValues;  // index: vein level

  // True when the table has an entry for `level`.
  bool Has(int level) const { return level >= 0 && static_cast<std::size_t>(level) < linesValues.size(); }
  std::int32_t At(int level) const { return Has(level) ? linesValues[static_cast<std::size_t>(level)] : 0; }

  // Reads {"version": 1, "linesValues": [<whole number from 0>, ...]}. Every fault is one log line
  // naming the file and the entry. A fault in the table itself is fatal and the table comes back
  // empty; an unknown member is only named, and the table is kept.
  static ResourcesDurabilityOnLine Load(const std::filesystem::path& file,
                                        std::vector<engine::ContentFault>* faults = nullptr);
  static ResourcesDurabilityOnLine Parse(std::string_view text, const std::string& fileName,
                                         std::vector<engine::ContentFault>* faults = nullptr);
};

}  // namespace game
