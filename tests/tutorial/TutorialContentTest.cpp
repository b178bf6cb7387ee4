// The tutorial's content: the shipped tuning and hint files, what a bad entry says and what stands
// in for it, and the choice of the hints' language.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "content/AssetsCopy.h"
#include "game/flow/tutorial/TutorialSettings.h"
#include "game/flow/tutorial/TutorialStrings.h"
#include "platform/core/Log.h"

namespace {

using game::TutorialStrings;

// Both loads add to the same fault list, so the second check covers the tuning file and the hint
// file together.
TEST(TutorialContent, TheShippedFilesLoadCleanWithAHintForEveryStepInBothLanguages) {
  std::vector<engine::ContentFault> faults;
  const game::TutorialSettings settings = game::TutorialSettings::Load(content_test::ShippedAssets() / game::TutorialSettings::kFile, &faults);
  EXPECT_EQ(content_test::FaultLines(faults), std::vector<std::string>{});
  EXPECT_GT(settings.holdTime, 0.f);

  const TutorialStrings strings = TutorialStrings::Load(content_test::ShippedAssets() / TutorialStrings::kFile, &faults);
  EXPECT_EQ(content_test::FaultLines(faults), std::vector<std::string>{});
  EXPECT_EQ(strings.Hint(TutorialStrings::kEnglish, TutorialStrings::kDrive), "Hold the screen to drive");
  EXPECT_EQ(strings.Hint(TutorialStrings::kChinese, TutorialStrings::kDrive), "按住屏幕，火车前进");
  // Goes through each pair of language and step, so raising either count without adding the texts
  // fails here.
  for (int language = 0; language < TutorialStrings::kLanguageCount; ++language)
    for (int step = 0; step < TutorialStrings::kStepCount; ++step)
      EXPECT_FALSE(strings.Hint(static_cast<TutorialStrings::Language>(language), static_cast<TutorialStrings::Step>(step)).empty());
}

// A file's text with a single bad entry, and the one fault line it has to produce.
struct BadEntry {
  const char* json;
  std::string line;
};

// A fault line is built from the file name given to Parse, the path of the entry, the rule it
// breaks and what is used instead. For holdArm the path names the bad element, index 1, but the
// whole pair falls back to [0.5, 0.3]. Names are case-sensitive, so "holdtime" counts as unknown
// and not as a misspelt holdTime.
TEST(TutorialContent, ABadTuningEntryIsNamedAndItsDefaultStandsIn) {
  const BadEntry cases[] = {
      {R"({"version": 1, "holdTime": 0})", "tutorial.json: /holdTime: must be a number from 0.05 to 60; using the default 2"},
      {R"({"version": 1, "neededResources": 0})",
       "tutorial.json: /neededResources: must be a whole number from 1 to 10000; using the default 1"},
      {R"({"version": 1, "holdArm": [0.5, 1.5]})", "tutorial.json: /holdArm/1: must be a number from 0 to 1; using the default [0.5, 0.3]"},
      {R"({"version": 1, "holdtime": 3})", "tutorial.json: /holdtime: is not a known entry; it is ignored"},
  };
  for (const BadEntry& c : cases) {
    SCOPED_TRACE(c.json);
    engine::LogCapture log;
    std::vector<engine::ContentFault> faults;
    const game::TutorialSettings s = game::TutorialSettings::Parse(c.json, "tutorial.json", &faults);
    EXPECT_EQ(content_test::FaultLines(faults), std::vector<std::string>{c.line});
    // Checked in all rows against default-built settings; in the last one it shows that the 3
    // given under the unknown name did not reach holdTime.
    EXPECT_FLOAT_EQ(s.holdTime, game::TutorialSettings{}.holdTime);
    EXPECT_EQ(s.neededResources, 1);
  }
}

// The limit counts bytes, not characters: a common Chinese character takes three bytes in UTF-8,
// so 240 bytes hold 80 of them. An empty text is refused too, which keeps a hint from being shown
// blank.
TEST(TutorialContent, ABadHintIsNamedAndTheShippedTextStandsIn) {
  const BadEntry cases[] = {
      {R"({"version": 1, "en": {"drive": ""}})", "tutorial.json: /en/drive: must be a text of 1 to 240 bytes; using the default \"Hold the screen to drive\""},
      {R"({"version": 1, "zh": {"sell": 5}})", "tutorial.json: /zh/sell: must be a text of 1 to 240 bytes; using the default \"在车站停下，卖掉货物\""},
      {R"({"version": 1, "fr": {"drive": "Tenez"}})", "tutorial.json: /fr: is not a known entry; it is ignored"},
  };
  for (const BadEntry& c : cases) {
    SCOPED_TRACE(c.json);
    engine::LogCapture log;
    std::vector<engine::ContentFault> faults;
    const TutorialStrings s = TutorialStrings::Parse(c.json, "tutorial.json", &faults);
    EXPECT_EQ(content_test::FaultLines(faults), std::vector<std::string>{c.line});
    // The whole table must equal the defaults: a refused entry disturbs no other hint, and an
    // unknown language adds none.
    EXPECT_EQ(s.hints, TutorialStrings{}.hints);
  }
}

// A file may give just the hints it changes; the others keep their default text. The fault list is
// optional and left out here.
TEST(TutorialContent, AHintCanBeReplaced) {
  const TutorialStrings s = TutorialStrings::Parse(R"({"version": 1, "en": {"merge": "Merge!"}})", "tutorial.json");
  EXPECT_EQ(s.Hint(TutorialStrings::kEnglish, TutorialStrings::kMerge), "Merge!");
  EXPECT_EQ(s.Hint(TutorialStrings::kEnglish, TutorialStrings::kDrive), "Hold the screen to drive");
}

// The player's preference, the system's locale name, and the language that has to come out of the
// two.
struct Choice {
  const char* setting;
  const char* locale;
  TutorialStrings::Language language;
};

// A setting of "en" or "zh" decides alone. An empty or unknown one leaves the choice to the
// locale, where region and encoding do not matter: zh_CN.UTF-8 and zh_TW both give Chinese.
// Whatever has no hints of its own, "C" and the empty locale included, ends at English.
TEST(TutorialStrings, ThePlayersSettingWinsOverTheSystemsLanguage) {
  const Choice cases[] = {
      {"", "zh_CN.UTF-8", TutorialStrings::kChinese},
      {"", "zh_TW", TutorialStrings::kChinese},
      {"", "en_US.UTF-8", TutorialStrings::kEnglish},
      {"", "de_DE.UTF-8", TutorialStrings::kEnglish},  // a language without hints of its own
      {"", "C", TutorialStrings::kEnglish},
      {"", "", TutorialStrings::kEnglish},
      {"en", "zh_CN.UTF-8", TutorialStrings::kEnglish},
      {"zh", "en_GB.UTF-8", TutorialStrings::kChinese},
      {"klingon", "zh_CN.UTF-8", TutorialStrings::kChinese},  // not a setting: the system decides
  };
  for (const Choice& c : cases) {
    SCOPED_TRACE(::testing::Message() << '"' << c.setting << "\" \"" << c.locale << '"');
    EXPECT_EQ(TutorialStrings::ChooseLanguage(c.setting, c.locale), c.language);
  }
}

}  // namespace
