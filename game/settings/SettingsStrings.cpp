/*
 * Reads the settings captions from a JSON file or from text in memory into a table indexed by
 * language and key, and looks them up by name. Load and Parse differ only in how they open the
 * reader; both hand it to Read.
 */
#include "game/settings/SettingsStrings.h"

#include "platform/content/ContentReader.h"
#include "platform/content/ContentRegistry.h"

namespace game {

namespace {

// The limit counts bytes, not characters: a common Chinese character takes three in UTF-8, so 60
// bytes hold 20.
bool IsCaption(std::string_view value) { return !value.empty() && value.size() <= SettingsStrings::kMaxBytes; }
const engine::ContentReader::StringRule kCaption{"a text of 1 to 60 bytes", &IsCaption};

const bool kRegistered = engine::ContentRegistry::Add<&SettingsStrings::Load>(SettingsStrings::kFile);

SettingsStrings Read(engine::ContentReader& reader, std::vector<engine::ContentFault>* faults) {
  (void)kRegistered;
  SettingsStrings s;
  // Paths are built from the two lists, such as "/en/title", so a new key needs only its entry in
  // kKeys and its texts in the file.
  for (std::size_t language = 0; language < SettingsStrings::kLanguages.size(); ++language)
    for (std::size_t key = 0; key < SettingsStrings::kKeys.size(); ++key)
      reader.Read(std::string("/") + SettingsStrings::kLanguages[language] + "/" + SettingsStrings::kKeys[key],
                  s.texts[language][key], kCaption);
  std::vector<engine::ContentFault> found = reader.Finish();
  // Without a `faults` list the findings are dropped and the caller still gets the table.
  if (faults) *faults = std::move(found);
  return s;
}

}  // namespace

std::string SettingsStrings::Text(std::string_view language, std::string_view key) const {
  const std::size_t l = language == kLanguages[1] ? 1 : 0;
  for (std::size_t k = 0; k < kKeys.size(); ++k)
    if (key == kKeys[k]) return texts[l][k].empty() ? std::string(key) : texts[l][k];
  return std::string(key);
}

SettingsStrings SettingsStrings::Load(const std::filesystem::path& path, std::vector<engine::ContentFault>* faults) {
  engine::ContentReader reader = engine::ContentReader::Open(path, {.version = kVersion});
  return Read(reader, faults);
}

SettingsStrings SettingsStrings::Parse(std::string_view text, const std::string& fileName,
                                       std::vector<engine::ContentFault>* faults) {
  engine::ContentReader reader = engine::ContentReader::Parse(text, fileName, {.version = kVersion});
  return Read(reader, faults);
}

}  // namespace game
