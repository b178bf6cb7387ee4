/*
 * Turns keys into display text from one process-wide table and language. Load reads the strings
 * folder and passes the table to Use, which installs it even when faults were found; Text looks a
 * key up in the current language, and Format fills the placeholders of what Text returns.
 */
#include "game/common/Strings.h"

#include <cstdlib>
#include <map>
#include <utility>

#include "platform/content/ContentRegistry.h"
#include "platform/core/Log.h"

namespace game {

namespace {

struct State {
  StringTable table;
  game::Language language = game::Language::English;
  std::map<std::string, std::string, std::less<>> missing;  // keys already logged, standing in for their texts
};

// Built on the first call, so it also works during static initialisation.
State& Current() {
  static State state;
  return state;
}

std::vector<engine::ContentFault> CheckFolder(const std::filesystem::path& folder) {
  std::vector<engine::ContentFault> faults;
  StringTable::LoadFolder(folder, &faults);
  return faults;
}

const bool kRegistered = engine::ContentRegistry::Add({StringTable::kFolder, &CheckFolder, false});

}  // namespace

const std::string& Strings::Text(std::string_view key) {
  (void)kRegistered;
  State& state = Current();
  if (const std::string* text = state.table.Find(key, state.language)) return *text;
  auto it = state.missing.find(key);
  if (it == state.missing.end()) {
    engine::Log::Errorf("strings: no text has the key \"{}\"; the key is shown", key);
    // Map nodes do not move, so references returned for earlier missing keys survive this
    // insertion.
    it = state.missing.emplace(std::string(key), std::string(key)).first;
  }
  return it->second;
}

std::string Strings::Format(std::string_view key, std::initializer_list<std::string_view> values) {
  return Format(key, std::vector<std::string_view>(values));
}

std::string Strings::Format(std::string_view key, const std::vector<std::string_view>& values) {
  const std::string& text = Text(key);
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // With two values "{1}" gives n = 1 and appends values[1]; with one value, 1 is out of range
    // and the brace is copied as it stands. Inserted values are not scanned again for
    // placeholders.
    const std::size_t n = i + 2 < text.size() && text[i] == '{' && text[i + 2] == '}' ? static_cast<std::size_t>(text[i + 1] - '0')
                                                                                      : values.size();
    if (n < values.size()) {
      out += values[n];
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

game::Language Strings::Language() { return Current().language; }

void Strings::SetLanguage(game::Language language) {
  if (Current().language == language) return;
  // Stored before the event, so a listener that calls Text gets the new language.
  Current().language = language;
  OnLanguageChanged.Raise(language);
}

bool Strings::SetLanguage(std::string_view code) {
  const std::optional<game::Language> language = LanguageFromCode(code);
  if (language) SetLanguage(*language);
  return language.has_value();
}

game::Language Strings::ChooseLanguage(std::string_view setting, std::string_view locale) {
  if (const std::optional<game::Language> chosen = LanguageFromCode(setting)) return *chosen;
  // substr accepts a locale shorter than two characters, so "C" falls through to English.
  return locale.substr(0, 2) == "zh" ? game::Language::Chinese : game::Language::English;
}

std::string Strings::SystemLocale() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* value = std::getenv(name); value && *value) return value;
  return {};
}

std::vector<engine::ContentFault> Strings::Load(const std::filesystem::path& assetsRoot) {
  std::vector<engine::ContentFault> faults;
  Use(StringTable::LoadFolder(assetsRoot / StringTable::kFolder, &faults));
  return faults;
}

void Strings::Use(StringTable table) {
  Current().table = std::move(table);
  // Forgets the logged keys, so one still missing from the new table is logged again.
  Current().missing.clear();
}

const StringTable& Strings::Table() { return Current().table; }

}  // namespace game
