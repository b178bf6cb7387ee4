/*
 * Supplies the stations' texts in the chosen language, starting from the compiled-in defaults.
 * Load takes a file and Parse a string, but both end in Read, which offers every language and key
 * to the reader so that the content can override single texts. ForScene adds the assets folder and
 * the language choice, and Format then puts numbers into the text picked.
 */
#include "game/stations/StationStrings.h"

#include "platform/app/Preferences.h"
#include "platform/app/TextResources.h"
#include "platform/content/ContentReader.h"
#include "platform/content/ContentRegistry.h"
#include "platform/core/Scene.h"

namespace game {

namespace {

// The size counts bytes, not characters: a common Chinese character takes three in UTF-8, so about
// 53 of them fill the 160.
bool IsLine(std::string_view value) { return !value.empty() && value.size() <= StationStrings::kMaxTextBytes; }
const engine::ContentReader::StringRule kLine{"a text of 1 to 160 bytes", &IsLine};

const bool kRegistered = engine::ContentRegistry::Add<&StationStrings::Load>(StationStrings::kFile);

}  // namespace

// Works on a copy, so the stored text keeps its marks for the next call. "Lv{0} {1}/{2}" with 3, 2
// and 5 becomes "Lv3 2/5".
std::string StationStrings::Format(Key key, std::initializer_list<long long> numbers) const {
  std::string out = Text(key);
  std::size_t index = 0;
  for (long long number : numbers) {
    const std::string mark = "{" + std::to_string(index++) + "}";
    // The search resumes where the number was just written; digits and a minus sign can't form a
    // new mark, so the loop ends.
    for (std::size_t at = out.find(mark); at != std::string::npos; at = out.find(mark, at))
      out.replace(at, mark.size(), std::to_string(number));
  }
  return out;
}

StationStrings StationStrings::Load(const std::filesystem::path& path, std::vector<engine::ContentFault>* faults) {
  engine::ContentReader reader = engine::ContentReader::Open(path, {.version = kVersion});
  return Read(reader, faults);
}

StationStrings StationStrings::Parse(std::string_view text, const std::string& fileName,
                                     std::vector<engine::ContentFault>* faults) {
  engine::ContentReader reader = engine::ContentReader::Parse(text, fileName, {.version = kVersion});
  return Read(reader, faults);
}

StationStrings StationStrings::ForScene(engine::Scene& scene) {
  const engine::TextResources* resources = scene.Get<engine::TextResources>();
  // Without text resources the path is relative, so it depends on the working directory.
  const std::filesystem::path root = resources ? resources->assetsRoot() : std::filesystem::path("assets");
  StationStrings strings = Load(root / kFile);
  const auto* preferences = scene.Get<engine::Preferences>();
  strings.language = TutorialStrings::ChooseLanguage(
      preferences ? preferences->GetString(TutorialStrings::kLanguageKey) : std::string(), TutorialStrings::SystemLocale());
  return strings;
}

// Starts from a default-built object, so an unusable reader still yields a full set of texts.
StationStrings StationStrings::Read(engine::ContentReader& reader, std::vector<engine::ContentFault>* faults) {
  (void)kRegistered;
  StationStrings s;
  if (reader.usable()) {
    for (std::size_t language = 0; language < TutorialStrings::kLanguageCount; ++language)
      for (std::size_t key = 0; key < kKeyCount; ++key)
        reader.Read(std::string("/") + TutorialStrings::kLanguageKeys[language] + "/" + kKeys[key],
                    s.texts[language][key], kLine);
  }
  std::vector<engine::ContentFault> found = reader.Finish();
  // The caller's list is replaced, not appended to.
  if (faults) *faults = std::move(found);
  return s;
}

}  // namespace game
