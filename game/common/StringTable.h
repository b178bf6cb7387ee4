#pragma once
// The texts of every strings file, by key and language: each file under assets/strings/ is
// {"version": 1, "en": {key: text}, "zh": {key: text}}, and its texts are found as "<file>.<key>"
// (strings/hud.json's "level" is "hud.level"). Reading checks each text, that both languages have
// every key and that a text's placeholders ("{0}", "{1}") are the same in both; the text of the
// other language stands in for a missing or bad one.

#include <array>
#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/common/Language.h"
#include "platform/content/ContentFault.h"

namespace engine {
class ContentReader;
}

namespace game {

class StringTable {
 public:
  static constexpr int kVersion = 1;
  static constexpr const char* kFolder = "strings";  // relative to the assets folder
  static constexpr std::size_t kMaxTextBytes = 400;  // a few lines of either language
  static constexpr std::size_t kMaxPlaceholders = 4;  // "{0}" to "{3}"

  // Reads every *.json file of `folder`, in the order of their names.
  static StringTable LoadFolder(const std::filesystem::path& folder, std::vector<engine::ContentFault>* faults = nullptr);
  // Adds the file at `path`, its area named by the file's name without ".json".
  void Load(const std::filesystem::path& path, std::vector<engine::ContentFault>* faults = nullptr);
  // Adds `text` as the contents of `fileName` ("hud.json"), for tests and the fuzz target.
  void Parse(std::string_view text, const std::string& fileName, std::vector<engine::ContentFault>* faults = nullptr);

  // The text of `key` ("hud.level") in `language`, or null when no file has the key.
  const std::string* Find(std::string_view key, Language language) const;
  // Every key, sorted.
  std::vector<std::string> Keys() const;
  bool empty() const { return _texts.empty(); }

  // The numbers of the placeholders "{n}" in `text`, sorted and without repeats; a brace that
  // opens no placeholder of 0 to kMaxPlaceholders - 1 makes the text malformed (returns false).
  static bool Placeholders(std::string_view text, std::vector<int>& numbers);

 private:
  void Read(engine::ContentReader& reader, const std::string& area, std::vector<engine::ContentFault>* faults);

  std::map<std::string, std::array<std::string, kLanguageCount>, std::less<>> _texts;
};

}  // namespace game
