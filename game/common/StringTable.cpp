/*
 * Reads the game's texts from JSON files into one table keyed by file stem and key, with a text
 * for each language. Loading from a folder, a file or a string ends in the same reading step,
 * which checks each text and lets one language stand in for the other. Problems are gathered as
 * faults and do not stop the remaining keys, so a lookup finds either a text for both languages or
 * nothing.
 */
#include "game/common/StringTable.h"

#include <algorithm>
#include <set>
#include <system_error>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/content/ContentReader.h"
#include "platform/core/Log.h"

namespace game {

namespace {

constexpr std::size_t kMaxKeyBytes = 64;

// Keys and areas are names a programmer types: a letter, then letters, digits and "_".
bool IsName(std::string_view name) {
  // Compared by ASCII ranges, so the result does not depend on the locale.
  auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  if (name.empty() || name.size() > kMaxKeyBytes || !letter(name.front())) return false;
  return std::all_of(name.begin(), name.end(), [&](char c) { return letter(c) || digit(c) || c == '_'; });
}

// For fault lines: the numbers 0 and 2 give "{0} {2}".
std::string PlaceholderList(const std::vector<int>& numbers) {
  if (numbers.empty()) return "none";
  std::string list;
  for (int n : numbers) list += fmt::format("{}{{{}}}", list.empty() ? "" : " ", n);
  return list;
}

}  // namespace

StringTable StringTable::LoadFolder(const std::filesystem::path& folder, std::vector<engine::ContentFault>* faults) {
  StringTable table;
  std::vector<engine::ContentFault> found;
  std::vector<std::filesystem::path> files;
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    if (it->path().extension() == ".json") files.push_back(it->path());
  if (error) {
    engine::ContentFault fault;
    fault.file = folder.string();
    fault.line = fmt::format("{}: cannot be read: {}; every text shows its key", folder.string(), error.message());
    engine::Log::Error(fault.line);
    found.push_back(std::move(fault));
  }
  // Directory order is unspecified; sorting keeps the order of loading and of the faults the same
  // on every run.
  std::sort(files.begin(), files.end());
  for (const std::filesystem::path& file : files) {
    // Load replaces the contents of the list it is given, so each file gets its own, which is then
    // appended.
    std::vector<engine::ContentFault> fileFaults;
    table.Load(file, &fileFaults);
    found.insert(found.end(), fileFaults.begin(), fileFaults.end());
  }
  if (faults) *faults = std::move(found);
  return table;
}

void StringTable::Load(const std::filesystem::path& path, std::vector<engine::ContentFault>* faults) {
  engine::ContentReader reader = engine::ContentReader::Open(path, {.version = kVersion, .fallback = "its texts show their keys"});
  // The stem becomes the first half of the key: "unit1" in numbers.json is found as
  // "numbers.unit1".
  Read(reader, path.stem().string(), faults);
}

// No file is opened here, yet fileName still matters, because its stem names the area.
void StringTable::Parse(std::string_view text, const std::string& fileName, std::vector<engine::ContentFault>* faults) {
  engine::ContentReader reader =
      engine::ContentReader::Parse(text, fileName, {.version = kVersion, .fallback = "its texts show their keys"});
  Read(reader, std::filesystem::path(fileName).stem().string(), faults);
}

void StringTable::Read(engine::ContentReader& reader, const std::string& area,
                       std::vector<engine::ContentFault>* faults) {
  if (reader.usable() && !IsName(area)) reader.Refuse("", "has a name that is no key (a letter, then letters, digits and _)");
  if (reader.usable() && IsName(area)) {
    // Each language's object, and every key either of them has.
    std::array<const nlohmann::json*, kLanguageCount> languages{};
    // The union of both languages' keys, so a key that only one of them has is still visited and
    // its gap reported.
    std::set<std::string> keys;
    for (std::size_t l = 0; l < kLanguageCount; ++l) {
      const std::string pointer = std::string("/") + kLanguageCodes[l];
      languages[l] = reader.Find(pointer);
      if (!languages[l]) {
        reader.Refuse(pointer, "is missing", "the other language's texts stand in");
      } else if (!languages[l]->is_object()) {
        reader.Refuse(pointer, "must be an object of texts by key", "the other language's texts stand in");
        // Null marks the language as absent for the loops below, which then skip it instead of
        // reporting each of its keys.
        languages[l] = nullptr;
      } else {
        for (const auto& [key, text] : languages[l]->items()) keys.insert(key);
      }
    }

    for (const std::string& key : keys) {
      if (!IsName(key)) {
        for (std::size_t l = 0; l < kLanguageCount; ++l)
          if (languages[l] && languages[l]->contains(key))
            reader.Refuse(fmt::format("/{}/{}", kLanguageCodes[l], key), "is no key (a letter, then letters, digits and _)",
                          "it is ignored");
        continue;
      }
      // A language's text is usable when it is a short text whose braces are placeholders.
      std::array<std::string, kLanguageCount> texts;
      std::array<std::vector<int>, kLanguageCount> placeholders;
      std::array<bool, kLanguageCount> usable{};
      for (std::size_t l = 0; l < kLanguageCount; ++l) {
        // Already reported once above; its text is filled in from the other language further down.
        if (!languages[l]) continue;
        const std::string pointer = fmt::format("/{}/{}", kLanguageCodes[l], key);
        const std::string other = fmt::format("the {} text stands in", l == 0 ? "Chinese" : "English");
        const auto entry = languages[l]->find(key);
        // The order of these tests matters: get_ref throws on a value that is not a string, so the
        // type is settled first. The size counts bytes, not characters, and a common Chinese
        // character takes three in UTF-8.
        if (entry == languages[l]->end()) {
          reader.Refuse(pointer, "is missing", other);
        } else if (!entry->is_string() || entry->get_ref<const std::string&>().empty() ||
                   entry->get_ref<const std::string&>().size() > kMaxTextBytes) {
          reader.Refuse(pointer, fmt::format("must be a text of 1 to {} bytes", kMaxTextBytes), other);
        } else if (!Placeholders(entry->get_ref<const std::string&>(), placeholders[l])) {
          reader.Refuse(pointer, fmt::format("has a brace that opens no placeholder {{0}} to {{{}}}", kMaxPlaceholders - 1),
                        other);
        } else {
          texts[l] = entry->get<std::string>();
          usable[l] = true;
        }
      }
      // Both lists are sorted and free of duplicates, so languages may order or repeat
      // placeholders differently: "{1} of {0}" matches "{0}: {1}". When the sets differ, the
      // English text is kept for both.
      if (usable[0] && usable[1] && placeholders[0] != placeholders[1]) {
        reader.Refuse(fmt::format("/{}/{}", kLanguageCodes[1], key),
                      fmt::format("has the placeholders {} where /{}/{} has {}", PlaceholderList(placeholders[1]),
                                  kLanguageCodes[0], key, PlaceholderList(placeholders[0])),
                      "the English text stands in");
        usable[1] = false;
      }
      // With no usable text the key gets no entry here.
      if (!usable[0] && !usable[1]) continue;
      // 1 - l is the other index, which works because there are exactly two languages. At least
      // one text is usable by now, so the copy always has a source.
      for (std::size_t l = 0; l < kLanguageCount; ++l)
        if (!usable[l]) texts[l] = texts[1 - l];
      // A key loaded again under the same area replaces the earlier texts.
      _texts[area + "." + key] = std::move(texts);
    }
  }
  // Reached for a refused file too, so its faults are still handed over.
  std::vector<engine::ContentFault> found = reader.Finish();
  if (faults) *faults = std::move(found);
}

// The pointer leads into the table's own storage and must not outlive the table; null means an
// unknown key.
const std::string* StringTable::Find(std::string_view key, Language language) const {
  const auto it = _texts.find(key);
  return it == _texts.end() ? nullptr : &it->second[static_cast<std::size_t>(language)];
}

std::vector<std::string> StringTable::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(_texts.size());
  for (const auto& [key, texts] : _texts) keys.push_back(key);
  return keys;
}

// Returns false at the first stray brace, and numbers may then hold only part of the list.
bool StringTable::Placeholders(std::string_view text, std::vector<int>& numbers) {
  numbers.clear();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '}') return false;
    if (text[i] != '{') continue;
    // A placeholder is exactly three bytes, a single digit between braces, so "{10}" and "{a}"
    // both fail. The length test comes first and keeps the reads inside the text.
    if (i + 2 >= text.size() || text[i + 2] != '}' || text[i + 1] < '0' ||
        text[i + 1] >= static_cast<char>('0' + kMaxPlaceholders))
      return false;
    numbers.push_back(text[i + 1] - '0');
    // Leaves i on the closing brace and the loop steps past it; otherwise the check for a stray
    // brace would refuse the text.
    i += 2;
  }
  // "{1} {0} {1}" gives 0 and 1, the form in which Read compares the languages.
  std::sort(numbers.begin(), numbers.end());
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  return true;
}

}  // namespace game
