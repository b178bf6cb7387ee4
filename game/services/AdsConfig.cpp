/*
 * Turns the text of the advertising settings into an AdsConfig that holds either a complete
 * account or none. Load and Parse differ only in where the text comes from; both hand their reader
 * to Read, which checks the two account strings by exact length and character set. The two pacing
 * times are read separately, so they survive a refused account. Faults are collected by the reader
 * and handed out once at the end.
 */
#include "game/services/AdsConfig.h"

#include <fmt/format.h>

#include "platform/content/ContentReader.h"
#include "platform/content/ContentRegistry.h"

namespace game {

namespace {

constexpr const char* kOff = "advertising is off";  // what stands in for any fault: no key, no ads

bool IsKeyCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Runs during static initialization, so the path is registered with Load before any call into this
// code.
const bool kRegistered = engine::ContentRegistry::Add<&AdsConfig::Load>("config/ads.json");

}  // namespace

AdsConfig AdsConfig::Load(const std::filesystem::path& file, std::vector<engine::ContentFault>* faults) {
  engine::ContentReader reader = engine::ContentReader::Open(file, {.version = kVersion, .fallback = kOff});
  return Read(reader, faults);
}

AdsConfig AdsConfig::Parse(std::string_view text, const std::string& fileName,
                           std::vector<engine::ContentFault>* faults) {
  engine::ContentReader reader = engine::ContentReader::Parse(text, fileName, {.version = kVersion, .fallback = kOff});
  return Read(reader, faults);
}

AdsConfig AdsConfig::Read(engine::ContentReader& reader, std::vector<engine::ContentFault>* faults) {
  (void)kRegistered;
  // The values are secrets: the reader's lines name the entry and the form it must have, never
  // what the file holds.
  static const std::string kKeyForm = fmt::format("{} letters, digits, '-' or '_'", kSdkKeyLength);
  // Static because the rules below keep only a c_str() pointer into these strings.
  static const std::string kUnitForm = fmt::format("{} hexadecimal digits", kAdUnitIdLength);
  const engine::ContentReader::StringRule keyRule{kKeyForm.c_str(), &IsWellFormedSdkKey};
  const engine::ContentReader::StringRule unitRule{kUnitForm.c_str(), &IsWellFormedAdUnitId};

  AdsConfig read;
  bool complete = reader.usable();
  const bool hasKey = reader.Find("/sdkKey") != nullptr;
  const bool hasUnit = reader.Find("/adUnitId") != nullptr;
  // One fault is enough to refuse the account: with both entries missing, hasKey is false and only
  // "/sdkKey" is named.
  if (complete && (!hasKey || !hasUnit)) {
    reader.Refuse(hasKey ? "/adUnitId" : "/sdkKey", "is missing");
    complete = false;
  }
  // Locals rather than fields of `read`, so both return paths can use them.
  float frequency = read.adShowFrequency, first = read.firstAdAfter;
  reader.Read("/adShowFrequency", frequency, 1.0, kMaxPacingSeconds);
  reader.Read("/firstAdAfter", first, 0.0, kMaxPacingSeconds);
  if (complete) complete = reader.Read("/sdkKey", read.sdkKey, keyRule);
  if (complete) complete = reader.Read("/adUnitId", read.adUnitId, unitRule);

  std::vector<engine::ContentFault> found = reader.Finish();
  // Replaces whatever the caller's list held, even when nothing was found.
  if (faults) *faults = std::move(found);
  if (!complete) {  // one bad entry turns the whole account off; the pacing stays
    // A fresh object drops a key already read: a good key with a malformed unit yields neither.
    AdsConfig off;
    off.adShowFrequency = frequency;
    off.firstAdAfter = first;
    return off;
  }
  read.adShowFrequency = frequency;
  read.firstAdAfter = first;
  read.loaded = true;
  return read;
}

bool AdsConfig::IsWellFormedSdkKey(std::string_view key) {
  if (key.size() != kSdkKeyLength) return false;
  for (char c : key)
    if (!IsKeyCharacter(c)) return false;
  return true;
}

bool AdsConfig::IsWellFormedAdUnitId(std::string_view id) {
  // Exact length first, then either letter case passes; a 'g' or '-' fails.
  if (id.size() != kAdUnitIdLength) return false;
  for (char c : id)
    if (!IsHexDigit(c)) return false;
  return true;
}

}  // namespace game
