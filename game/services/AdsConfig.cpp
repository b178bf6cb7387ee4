#include "game/services/AdsConfig.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/Log.h"

namespace game {

namespace {

AdsConfig Reject(const std::string& fileName, std::string_view entry, std::string_view problem) {
  engine::Log::Errorf("ads config: {}: {} {}; advertising is off", fileName, entry, problem);
  return AdsConfig{};
}

bool IsKeyCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

}  // namespace

AdsConfig AdsConfig::Load(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return Reject(file.string(), "the file", "cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str(), file.string());
}

AdsConfig AdsConfig::Parse(std::string_view text, const std::string& fileName) {
  const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
  if (root.is_discarded()) return Reject(fileName, "the file", "is not valid JSON");
  if (!root.is_object()) return Reject(fileName, "the file", "is not a JSON object");

  // The values are secrets: the error lines name the entry, never its contents.
  auto version = root.find("version");
  if (version == root.end()) return Reject(fileName, "\"version\"", "is missing");
  if (!version->is_number_integer() || version->get<long long>() != kVersion)
    return Reject(fileName, "\"version\"", fmt::format("must be {}", kVersion));

  auto sdkKey = root.find("sdkKey");
  if (sdkKey == root.end()) return Reject(fileName, "\"sdkKey\"", "is missing");
  if (!sdkKey->is_string() || !IsWellFormedSdkKey(sdkKey->get_ref<const std::string&>()))
    return Reject(fileName, "\"sdkKey\"",
                  fmt::format("must be {} letters, digits, '-' or '_'", kSdkKeyLength));

  auto adUnitId = root.find("adUnitId");
  if (adUnitId == root.end()) return Reject(fileName, "\"adUnitId\"", "is missing");
  if (!adUnitId->is_string() || !IsWellFormedAdUnitId(adUnitId->get_ref<const std::string&>()))
    return Reject(fileName, "\"adUnitId\"", fmt::format("must be {} hexadecimal digits", kAdUnitIdLength));

  AdsConfig config;
  config.sdkKey = sdkKey->get<std::string>();
  config.adUnitId = adUnitId->get<std::string>();
  config.loaded = true;
  return config;
}

bool AdsConfig::IsWellFormedSdkKey(std::string_view key) {
  if (key.size() != kSdkKeyLength) return false;
  for (char c : key)
    if (!IsKeyCharacter(c)) return false;
  return true;
}

bool AdsConfig::IsWellFormedAdUnitId(std::string_view id) {
  if (id.size() != kAdUnitIdLength) return false;
  for (char c : id)
    if (!IsHexDigit(c)) return false;
  return true;
}

}  // namespace game
