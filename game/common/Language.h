#pragma once
// The languages the game ships its texts in, and the codes that name them in the strings files
// and in the preference "Language".

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace game {

enum class Language { English, Chinese };

inline constexpr std::size_t kLanguageCount = 2;
inline constexpr std::array<const char*, kLanguageCount> kLanguageCodes{"en", "zh"};

inline constexpr std::string_view LanguageCode(Language language) {
  return kLanguageCodes[static_cast<std::size_t>(language)];
}

inline constexpr std::optional<Language> LanguageFromCode(std::string_view code) {
  for (std::size_t i = 0; i < kLanguageCount; ++i)
    if (code == kLanguageCodes[i]) return static_cast<Language>(i);
  return std::nullopt;
}

}  // namespace game
