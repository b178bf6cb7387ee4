#pragma once
// The advertising account settings read from assets/config/ads.json: the mediation SDK key and the
// interstitial ad unit id. Load() checks the file and, when it is malformed, writes one error line
// naming the file and the entry and returns the empty defaults, with which no interstitial ever
// loads. The composition root loads it and hands it to ADS; the values are secrets and are never
// logged.

#include <filesystem>
#include <string>
#include <string_view>

namespace game {

class AdsConfig {
 public:
  static constexpr int kVersion = 1;                  // the only layout of ads.json so far
  static constexpr std::size_t kSdkKeyLength = 86;    // the mediation SDK's account keys are this long
  static constexpr std::size_t kAdUnitIdLength = 16;  // ad unit ids are 16 hexadecimal digits

  std::string sdkKey;
  std::string adUnitId;
  bool loaded = false;  // false: the defaults, after an error line

  static AdsConfig Load(const std::filesystem::path& file);
  // Checks `text` as the contents of `fileName` (named in the error line).
  static AdsConfig Parse(std::string_view text, const std::string& fileName);

  static bool IsWellFormedSdkKey(std::string_view key);
  static bool IsWellFormedAdUnitId(std::string_view id);
};

}  // namespace game
