#pragma once
// Every text a player sees, in the one language the game shows at a time. Texts are looked up as
// "<file>.<key>" ("hud.level" is the "level" text of assets/strings/hud.json); the language is the
// player's preference "Language", else the system's, else English, and a change of it is raised
// through OnLanguageChanged so that labels on screen take the new texts at once.

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "game/common/Language.h"
#include "game/common/StringTable.h"
#include "platform/content/ContentFault.h"
#include "platform/core/Event.h"

namespace game {

class Strings {
 public:
  static constexpr const char* kLanguageKey = "Language";  // the preference that holds "en" or "zh"

  // The text of `key` in the current language. A key no file has returns the key itself, so the
  // gap shows on screen, and is logged once. The reference stays valid until the table is replaced.
  static const std::string& Text(std::string_view key);
  // Text(key) with "{0}", "{1}", ... replaced by `values` in order.
  static std::string Format(std::string_view key, std::initializer_list<std::string_view> values);
  static std::string Format(std::string_view key, const std::vector<std::string_view>& values);

  static game::Language Language();
  // Switches the texts to `language`; raises OnLanguageChanged when it is another one.
  static void SetLanguage(game::Language language);
  // The same by code ("en", "zh"); false, and nothing changes, for any other code.
  static bool SetLanguage(std::string_view code);
  inline static engine::Event<game::Language> OnLanguageChanged;

  // The player's setting ("en", "zh"; anything else is no setting) wins; otherwise a locale name
  // beginning with "zh" is Chinese and every other one English.
  static game::Language ChooseLanguage(std::string_view setting, std::string_view locale);
  // The system's locale name: the first of LC_ALL, LC_MESSAGES and LANG that is set and not
  // empty (the web build's are set from the browser's language).
  static std::string SystemLocale();

  // Reads every strings file under the assets folder `assetsRoot` into the table.
  static std::vector<engine::ContentFault> Load(const std::filesystem::path& assetsRoot);
  // Puts `table` in place of the current one (tests use a table of their own).
  static void Use(StringTable table);
  static const StringTable& Table();
};

}  // namespace game
