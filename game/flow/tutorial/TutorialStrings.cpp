#include "game/flow/tutorial/TutorialStrings.h"

#include <cstdlib>

#include "platform/content/ContentReader.h"
#include "platform/content/ContentRegistry.h"

namespace game {

namespace {

bool IsHint(std::string_view value) { return !value.empty() && value.size() <= TutorialStrings::kMaxHintBytes; }
const engine::ContentReader::StringRule kHint{"a text of 1 to 240 bytes", &IsHint};

const bool kRegistered = engine::ContentRegistry::Add<&TutorialStrings::Load>(TutorialStrings::kFile);

}  // namespace

TutorialStrings::Language TutorialStrings::ChooseLanguage(std::string_view setting, std::string_view locale) {
  for (int language = 0; language < kLanguageCount; ++language)
    if (setting == kLanguageKeys[static_cast<std::size_t>(language)]) return static_cast<Language>(language);
  return locale.substr(0, 2) == "zh" ? kChinese : kEnglish;
}

std::string TutorialStrings::SystemLocale() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* value = std::getenv(name); value && *value) return value;
  return {};
}

TutorialStrings TutorialStrings::Load(const std::filesystem::path& path, std::vector<engine::ContentFault>* faults) {
  engine::ContentReader reader = engine::ContentReader::Open(path, {.version = kVersion});
  return Read(reader, faults);
}

TutorialStrings TutorialStrings::Parse(std::string_view text, const std::string& fileName,
                                       std::vector<engine::ContentFault>* faults) {
  engine::ContentReader reader = engine::ContentReader::Parse(text, fileName, {.version = kVersion});
  return Read(reader, faults);
}

TutorialStrings TutorialStrings::Read(engine::ContentReader& reader, std::vector<engine::ContentFault>* faults) {
  (void)kRegistered;
  TutorialStrings s;
  if (reader.usable()) {
    for (std::size_t language = 0; language < kLanguageCount; ++language)
      for (std::size_t step = 0; step < kStepCount; ++step)
        reader.Read(std::string("/") + kLanguageKeys[language] + "/" + kStepKeys[step], s.hints[language][step], kHint);
    for (std::size_t language = 0; language < kLanguageCount; ++language)
      for (std::size_t nudge = 0; nudge < kNudgeCount; ++nudge)
        reader.Read(std::string("/") + kLanguageKeys[language] + "/" + kNudgeKeys[nudge], s.nudges[language][nudge],
                    kHint);
  }
  std::vector<engine::ContentFault> found = reader.Finish();
  if (faults) *faults = std::move(found);
  return s;
}

}  // namespace game
