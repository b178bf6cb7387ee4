#pragma once
// The wagon configuration: the highest wagon level, the level the wagon station hands out, and per
// level the tool's durability and strength; with it the level colours and special models' count.
// All of it is read from assets/config/wagons.json through the content reader; the factory hands
// it to every wagon, whose level change reads its entry.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "game/common/UpgradeValues.h"
#include "game/train/WagonLevelsColors.h"
#include "platform/content/ContentFault.h"

namespace game {

// The two per-level tables of the wagon configuration (entry level − 1 belongs to that level).
struct WagonsUpgradeValues {
  UpgradeValues durability;  // truncated toward zero to whole numbers when used
  UpgradeValues damage;
};

class WagonsConfig {
 public:
  static constexpr int kVersion = 1;                          // the "version" the loader accepts
  static constexpr const char* kFile = "config/wagons.json";  // relative to the assets folder
  static constexpr std::int32_t kMaxLevelLimit = 100;         // far beyond any merge chain a level can afford

  std::int32_t maxLevel = 12;     // merges stop here
  std::int32_t currentLevel = 1;  // level of the wagons the wagon station hands out; an upgrade raises it
  WagonsUpgradeValues levelValues = DefaultTables();
  WagonLevelsColors levelColors;

  // Tool and shaker tuning shared by every wagon (optional entries of the file).
  float attackCoolDown = 1.f;  // seconds of driving before a tool strikes the same vein again
  float swayRoll = 2.5f;       // degrees the car rolls to each side as it sways
  float swayBump = 0.05f;      // how far the car lifts at the top of a bump
  float recoil = 0.12f;        // how far a strike kicks the car away from the vein
  float recoilTime = 0.18f;    // seconds of one kick-back

  // Entry level − 1 of the tables; a level outside them reads the nearest entry.
  std::int32_t DurabilityAt(std::int32_t level) const;  // truncated toward zero
  float DamageAt(std::int32_t level) const;

  // ---- Loading ----------------------------------------------------------------------------------
  // The tables must cover every level up to maxLevel; any fault in them is fatal (nothing can stand
  // in for a table), a fault in an optional entry keeps its default.
  static WagonsConfig Load(const std::filesystem::path& file, std::vector<engine::ContentFault>* faults = nullptr);
  static WagonsConfig Parse(std::string_view text, const std::string& fileName,
                            std::vector<engine::ContentFault>* faults = nullptr);

 private:
  static WagonsUpgradeValues DefaultTables();  // what stands in while no file has been read
};

}  // namespace game
