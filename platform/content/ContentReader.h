#pragma once
// The one reader of JSON content (tuning values, tables, layouts' settings under assets/): it reads
// a regular file of bounded size, parses it without letting an exception out, checks its
// "version", the type and range of every entry a loader asks for, and warns on entries nobody
// asked for. Every fault is one log line naming the file and the entry as a JSON pointer, and
// says what stands in; a loader makes one reader per file, reads its entries, then calls Finish.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <nlohmann/json_fwd.hpp>

#include "platform/content/ContentFault.h"

namespace engine {

class ContentReader {
 public:
  static constexpr std::size_t kMaxShownName = 80;  // bytes of a key or value shown in a line; they come from the file
  static constexpr std::size_t kMaxShownPath = 4096;  // bytes of the file's path shown (PATH_MAX): a deep folder is no attack

  struct Rules {
    int version = 1;      // the only "version" the loader understands
    bool versionOptional = false;  // a file without "version" is read as that version (formats older than the field)
    std::string fallback;  // what stands in for the whole file on any fault ("advertising is off"); empty: each entry's default
    std::vector<std::string> required;  // entries nothing can stand in for; a fault in one is fatal
  };

  // A string entry's form: its description completes "must be ..." in the fault line.
  struct StringRule {
    const char* description;
    bool (*accepts)(std::string_view value);
  };

  // Reads `file` as a regular file of at most AtomicFile::kContentLimit bytes.
  static ContentReader Open(const std::filesystem::path& file, Rules rules);
  // Reads `text` as the contents of `fileName`, which the fault lines name.
  static ContentReader Parse(std::string_view text, std::string fileName, Rules rules);

  ContentReader(ContentReader&&) noexcept;
  ContentReader& operator=(ContentReader&&) noexcept;
  ~ContentReader();

  // False when the file could not be read, is not a JSON object or has another version; every
  // read then leaves its value alone (the one line about the file has said what stands in).
  bool usable() const { return _document != nullptr; }

  // Each Read takes the entry's JSON pointer and sets `value` only from a present, well-formed,
  // in-range entry, returning whether it did. An absent entry keeps its value silently (unless it
  // is required); a bad one keeps it and logs one line. Integers are checked as 64-bit numbers
  // before they are narrowed; a number must be finite and fit a float.
  bool Read(std::string_view pointer, int& value, std::int64_t min, std::int64_t max);
  bool Read(std::string_view pointer, float& value, double min, double max);
  bool Read(std::string_view pointer, bool& value);
  bool Read(std::string_view pointer, std::string& value, const StringRule& rule);
  // Two-element lists; a fault in an element names it ("/startWidth/1") and keeps the whole pair.
  bool Read(std::string_view pointer, glm::ivec2& value, std::int64_t min, std::int64_t max);
  bool Read(std::string_view pointer, glm::vec2& value, double min, double max);

  // The raw entry, or null when absent or the file is unusable; for tables a loader walks itself
  // (their elements read through the Reads above by pointer, "/prices/3/cost").
  const nlohmann::json* Find(std::string_view pointer);

  // A loader's own check across entries failed: logs "<pointer>: <problem>; <consequence>", with
  // the file's fallback (or "using the defaults") when no consequence is given.
  void Refuse(std::string_view pointer, std::string_view problem, std::string_view consequence = {});

  // Logs each object member that no Read, Find or rule named as unknown, and hands over every
  // fault of the file in the order they were logged.
  std::vector<ContentFault> Finish();

  const std::vector<ContentFault>& faults() const { return _faults; }
  const std::string& fileName() const { return _fileName; }

 private:
  ContentReader(std::string fileName, Rules rules);
  void Load(std::string_view text);
  const nlohmann::json* Locate(std::string_view pointer) const;
  const nlohmann::json* Entry(std::string_view pointer);  // marks it known; null when absent or unusable
  bool IsRequired(std::string_view pointer) const;
  void RefuseFile(std::string_view pointer, std::string_view problem);
  // "<problem>; using the default <shownDefault>" (or the fallback, or fatal when required).
  void RefuseEntry(std::string_view entry, std::string_view pointer, std::string_view problem,
                   std::string_view shownDefault);
  void Record(std::string_view pointer, std::string_view problem, std::string_view consequence, bool fatal);
  void WarnUnknown(const nlohmann::json& node, const std::string& pointer);

  std::string _fileName;
  Rules _rules;
  std::unique_ptr<nlohmann::json> _document;  // null while unusable
  std::vector<std::string> _known;            // pointers a loader asked for
  std::vector<ContentFault> _faults;
};

}  // namespace engine
