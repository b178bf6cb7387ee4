#pragma once
// The advertising settings read from assets/config/ads.json: the mediation SDK key, the
// interstitial ad unit id and the pacing (how often at most, how late the first). Load() checks the file through the content reader and, when it is
// malformed, writes one error line naming the file and the entry and returns the empty defaults,
// with which no interstitial ever loads. The game scene loads it and hands it to ADS; the values
// are secrets and are never logged.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/ContentFault.h"

namespace engine {
class ContentReader;
}

namespace game {

class AdsConfig {
 public:
  static constexpr int kVersion = 1;                  // the only layout of ads.json so far
  static constexpr std::size_t kSdkKeyLength = 86;    // the mediation SDK's account keys are this long
  static constexpr std::size_t kAdUnitIdLength = 16;  // ad unit ids are 16 hexadecimal digits
  static constexpr double kMaxPacingSeconds = 86400.;  // a day: more would mean no ads at all

  std::string sdkKey;
  std::string adUnitId;
  // Pacing, optional in the file; the defaults are the controller's own.
  float adShowFrequency = 60.f;  // seconds between two chances that are taken
  float firstAdAfter = 0.f;      // seconds of play in a level before the first chance
  bool loaded = false;  // false: the defaults, after an error line

  // The faults go to `faults` when given; an unknown entry is logged but leaves advertising on.
  static AdsConfig Load(const std::filesystem::path& file, std::vector<engine::ContentFault>* faults = nullptr);
  // Checks `text` as the contents of `fileName` (named in the error line).
  static AdsConfig Parse(std::string_view text, const std::string& fileName,
                         std::vector<engine::ContentFault>* faults = nullptr);

  static bool IsWellFormedSdkKey(std::string_view key);
  static bool IsWellFormedAdUnitId(std::string_view id);

 private:
  static AdsConfig Read(engine::ContentReader& reader, std::vector<engine::ContentFault>* faults);
};

}  // namespace game
