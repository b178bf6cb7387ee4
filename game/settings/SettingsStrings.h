#pragma once
// The settings panel's texts in English and Simplified Chinese, from assets/strings/settings.json
// ({"version": 1, "en": {key: text}, "zh": {key: text}}). A key missing from the file shows as its
// own name, so a gap is seen at once and never crashes. The panel asks for a text by key in the
// language it shows.

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/ContentFault.h"

namespace game {

struct SettingsStrings {
  static constexpr int kVersion = 1;
  static constexpr const char* kFile = "strings/settings.json";  // relative to the assets folder
  static constexpr std::size_t kMaxBytes = 60;                    // a row's caption or a button's word
  static constexpr std::array<const char*, 11> kKeys{"title", "sound", "music", "vibration", "language", "on",
                                                     "off", "pause", "resume", "english", "chinese"};
  static constexpr std::array<const char*, 2> kLanguages{"en", "zh"};

  std::array<std::array<std::string, kKeys.size()>, kLanguages.size()> texts;

  // The text of `key` in `language` ("en", "zh"; another is English); the key itself when absent.
  std::string Text(std::string_view language, std::string_view key) const;

  static SettingsStrings Load(const std::filesystem::path& path, std::vector<engine::ContentFault>* faults = nullptr);
  static SettingsStrings Parse(std::string_view text, const std::string& fileName,
                               std::vector<engine::ContentFault>* faults = nullptr);
};

}  // namespace game
