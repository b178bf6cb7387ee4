#pragma once
// The upgrade menu's content: for each of its buttons (one per UpgradeKinds kind, in menu order)
// the price tables, value tables, level count, caption and looks, plus the wagon purchase's level
// step and the merge price's growth. Read from assets/config/upgrades.json
// through the content reader; the price and value tables are required (nothing can stand in for
// a price), the looks and captions fall back to the ones in code.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "game/common/UpgradeKinds.h"
#include "game/menu/UpgradeButtonConfig.h"
#include "platform/content/ContentFault.h"

namespace game {

class UpgradesConfig {
 public:
  static constexpr int kVersion = 1;                            // the "version" the loader accepts
  static constexpr const char* kFile = "config/upgrades.json";  // relative to the assets folder
  static constexpr int kButtonCount = UpgradeKinds::kCount;  // one button per kind, in its order
  static constexpr std::int32_t kMaxLevels = 10000;      // far more levels than a player can buy
  static constexpr std::int32_t kMaxCost = 1000000000;   // a billion: beyond any level's money
  static constexpr double kMaxValue = 1e6;               // beyond any speed or capacity the train copes with

  std::array<UpgradeButtonConfig, kButtonCount> buttons = DefaultButtons();
  std::int32_t wagonsBuyToIncreaseLevel = 64;  // wagon purchases that raise the level of the wagons bought
  float mergeCostMultiplier = 1.2f;            // the merge price grows by this over the merge count

  static UpgradesConfig Load(const std::filesystem::path& file, std::vector<engine::ContentFault>* faults = nullptr);
  static UpgradesConfig Parse(std::string_view text, const std::string& fileName,
                              std::vector<engine::ContentFault>* faults = nullptr);

  // The shipped tables and looks, which stand in while no file has been read.
  static std::array<UpgradeButtonConfig, kButtonCount> DefaultButtons();
};

}  // namespace game
