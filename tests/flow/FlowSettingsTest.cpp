// flow.json: the shipped file loads without a fault, and a bad entry costs that entry only, with
// one line naming the file and the entry.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "game/flow/FlowSettings.h"
#include "platform/core/Log.h"

namespace {

using game::FlowSettings;

// Checks the flow settings from both sides: the shipped file must load with no faults, and small
// broken texts must each yield one fault while the rest of the settings survive. Load reads from a
// path and Parse takes the text directly, and both report through the caller's fault list.
TEST(FlowSettings, TheShippedFileLoadsWithoutAFault) {
  const char* assets = std::getenv("LOOPLINE_ASSETS");
  ASSERT_NE(assets, nullptr) << "the test runner sets LOOPLINE_ASSETS";
  std::vector<engine::ContentFault> faults;
  const FlowSettings s = FlowSettings::Load(std::filesystem::path(assets) / FlowSettings::kFile, &faults);
  // The message is evaluated only on failure, when the list has an entry, so front() is never
  // called on an empty one.
  EXPECT_TRUE(faults.empty()) << faults.front().line;
  EXPECT_EQ(s.timeToCollect, 40.f);
  EXPECT_LT(s.countdownTargetY, 0.f);
  EXPECT_LT(s.startHealthRange.x, s.startHealthRange.y);
}

// The text holds one bad entry beside a good timeToCollect of 12.
struct BadEntry {
  const char* name;
  const char* text;
  const char* line;  // the one fault line
};

class FlowSettingsFault : public ::testing::TestWithParam<BadEntry> {};

TEST_P(FlowSettingsFault, CostsThatEntryOnlyWithOneLine) {
  const BadEntry c = GetParam();
  engine::LogCapture log;
  std::vector<engine::ContentFault> faults;
  const FlowSettings s = FlowSettings::Parse(c.text, "flow.json", &faults);
  // Must stop here on a mismatch, since the next line indexes the first fault.
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_EQ(faults[0].line, c.line);
  EXPECT_TRUE(log.Contains(c.line));
  const FlowSettings defaults;
  // Both fields are checked in both cases, so an entry missing from the text also has to give its
  // default, and without a fault.
  EXPECT_EQ(s.fadeDuration, defaults.fadeDuration);
  EXPECT_EQ(s.maxSpeedRange, defaults.maxSpeedRange);
  EXPECT_EQ(s.timeToCollect, 12.f) << "the good entry beside the bad one is kept";
}

// The name becomes part of the test's name, so it must be unique and use only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Entries, FlowSettingsFault,
    ::testing::Values(
        BadEntry{"ReversedRange", R"({"version": 1, "timeToCollect": 12, "tuning": {"maxSpeed": [30, 1]}})",
                 "flow.json: /tuning/maxSpeed: the first end must be below the second; using the defaults"},
        BadEntry{"ZeroFade", R"({"version": 1, "timeToCollect": 12, "fadeDuration": 0})",
                 "flow.json: /fadeDuration: must be a number from 0.05 to 5; using the default 0.7"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
