// The tutorial's content: the shipped tuning file and its hints in the strings table, and what a
// bad tuning entry says and what stands in for it. (The hint files' own checks are the strings
// table's, in tests/strings.)

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "content/AssetsCopy.h"
#include "game/flow/tutorial/TutorialSettings.h"
#include "game/common/Strings.h"
#include "game/flow/tutorial/TutorialStrings.h"
#include "platform/core/Log.h"

namespace {

using game::TutorialStrings;

// Faults are compared as lists of lines rather than by count, so a failure prints what is wrong in
// the shipped file.
TEST(TutorialContent, TheShippedFilesLoadCleanWithAHintForEveryStepInBothLanguages) {
  std::vector<engine::ContentFault> faults;
  const game::TutorialSettings settings = game::TutorialSettings::Load(content_test::ShippedAssets() / game::TutorialSettings::kFile, &faults);
  EXPECT_EQ(content_test::FaultLines(faults), std::vector<std::string>{});
  EXPECT_GT(settings.holdTime, 0.f);

  // The strings must be loaded before any hint is asked for, and their faults are checked apart
  // from those of the tuning file.
  EXPECT_EQ(content_test::FaultLines(game::Strings::Load(content_test::ShippedAssets())), std::vector<std::string>{});
  for (game::Language language : {game::Language::English, game::Language::Chinese}) {
    game::Strings::SetLanguage(language);
    for (int step = 0; step < TutorialStrings::kStepCount; ++step) {
      const std::string key = TutorialStrings::kStepKeys[static_cast<std::size_t>(step)];
      // A hint equal to its own key counts as missing text.
      EXPECT_NE(TutorialStrings::Hint(static_cast<TutorialStrings::Step>(step)), key) << "no text for " << key;
    }
  }
  // One exact sentence per language catches tables that are complete but swapped, which the loop
  // above would accept.
  game::Strings::SetLanguage(game::Language::Chinese);
  EXPECT_EQ(TutorialStrings::Hint(TutorialStrings::kDrive), "按住屏幕，火车前进");
  // The language is set for the whole process, so ending on English also decides what later tests
  // start with.
  game::Strings::SetLanguage(game::Language::English);
  EXPECT_EQ(TutorialStrings::Hint(TutorialStrings::kDrive), "Hold the screen to drive");
}

struct BadEntry {
  const char* json;
  std::string line;
};

// A bad entry costs only itself: parsing goes on and still returns usable settings. For holdArm
// one bad component replaces the whole pair, so the valid 0.5 is not kept on its own.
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
    // The list must hold exactly one line, so entries left out of the JSON take their defaults
    // without a fault.
    EXPECT_EQ(content_test::FaultLines(faults), std::vector<std::string>{c.line});
    // This holds in every row: holdTime is either out of range, absent, or spelled "holdtime",
    // whose 3 must not be taken for it because names are case-sensitive.
    EXPECT_FLOAT_EQ(s.holdTime, game::TutorialSettings{}.holdTime);
    EXPECT_EQ(s.neededResources, 1);
  }
}

}  // namespace
