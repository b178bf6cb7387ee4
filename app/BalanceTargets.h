#pragma once
// The designer's balance targets from assets/config/balance-targets.json: how soon the first
// purchase should come, the longest wait between two purchases early in a level, and the band of
// clear times for each run of levels. The game does not play by them; scripts/balance marks the
// figures of its report that fall outside them, and --check-content checks the file here.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/ContentFault.h"

namespace engine {
class ContentReader;
}

namespace app {

struct BalanceTargets {
  static constexpr int kVersion = 1;
  static constexpr const char* kFile = "config/balance-targets.json";

  // Levels `first` to `last` (counted from 1, as the player counts) should take from `low` to
  // `high` minutes from the level's start to its finish.
  struct ClearBand {
    std::int32_t first = 1;
    std::int32_t last = 1;
    float low = 0.f;
    float high = 0.f;
  };

  float firstPurchaseSeconds = 60.f;  // the first purchase of a level at the latest
  float purchaseGapSeconds = 45.f;    // the longest wait between two purchases ...
  float gapWindowSeconds = 600.f;     // ... within this long from the level's start
  std::vector<ClearBand> clearTime;   // ascending, not overlapping; a level in none has no band

  static BalanceTargets Load(const std::filesystem::path& path, std::vector<engine::ContentFault>* faults = nullptr);
  static BalanceTargets Parse(std::string_view text, const std::string& fileName,
                              std::vector<engine::ContentFault>* faults = nullptr);

 private:
  static BalanceTargets Read(engine::ContentReader& reader, std::vector<engine::ContentFault>* faults);
};

}  // namespace app
