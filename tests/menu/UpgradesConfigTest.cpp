// The upgrades file: the shipped one loads without a fault, its first levels are within early
// reach, and broken entries are named with what stands in.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "content/AssetsCopy.h"
#include "game/common/UpgradeKinds.h"
#include "game/menu/UpgradesConfig.h"
#include "platform/core/Log.h"

namespace {

using game::UpgradeKinds;
using game::UpgradesConfig;

// LOOPLINE_ASSETS wins whenever it is set, even to an empty text. Without it the folder is the
// relative "assets", which is looked up from the directory the tests are run in.
std::filesystem::path Assets() {
  const char* root = std::getenv("LOOPLINE_ASSETS");
  return root ? std::filesystem::path(root) : std::filesystem::path("assets");
}

// The faults are compared as a list of lines against an empty list, not just counted, so a failing
// run prints what was wrong with the file.
TEST(UpgradesConfig, TheShippedFileLoadsCleanAndMatchesTheTablesInCode) {
  std::vector<engine::ContentFault> faults;
  const UpgradesConfig config = UpgradesConfig::Load(Assets() / UpgradesConfig::kFile, &faults);
  EXPECT_EQ(content_test::FaultLines(faults), std::vector<std::string>{});
  const auto defaults = UpgradesConfig::DefaultButtons();
  // One index serves the loaded buttons, the defaults and UpgradeKinds::Of, so all three must keep
  // the same order of kinds.
  for (int kind = 0; kind < UpgradesConfig::kButtonCount; ++kind) {
    const auto& shipped = config.buttons[static_cast<std::size_t>(kind)];
    const auto& code = defaults[static_cast<std::size_t>(kind)];
    const char* name = UpgradeKinds::Of(kind).content;
    EXPECT_EQ(shipped.info.priceList.size(), 1u) << name;
    // The prices live in two places, the shipped file and the tables in code. Tuning one without
    // the other fails here, as it does for the values, levels, icon and title below.
    EXPECT_EQ(shipped.info.priceList[0].values, code.info.priceList[0].values) << name;
    EXPECT_EQ(shipped.info.upgradeValues.values, code.info.upgradeValues.values) << name;
    EXPECT_EQ(shipped.info.upgradeValues.maxLevel, code.info.upgradeValues.maxLevel) << name;
    EXPECT_EQ(shipped.applyLevelOnLoad, code.applyLevelOnLoad) << name;
    EXPECT_EQ(shipped.info.activeIcon, code.info.activeIcon) << name;
    EXPECT_EQ(shipped.info.title, code.info.title) << name;
  }
  // Reapplying a merge or a speed at load would merge for free or add the speed twice.
  EXPECT_FALSE(config.buttons[UpgradeKinds::kMerge].applyLevelOnLoad);
  EXPECT_FALSE(config.buttons[UpgradeKinds::kSpeed].applyLevelOnLoad);
  EXPECT_TRUE(config.buttons[UpgradeKinds::kCapacity].applyLevelOnLoad);
}

// A file with `button` as the speed entry and the other three as shipped.
std::string WithSpeed(const std::string& speed) {
  // The text is spliced in raw, so it has to be one complete JSON value; the "}}" after it closes
  // "buttons" and the root. The other three entries are valid, which lets a test put the faults it
  // sees down to the speed entry.
  return R"({"version": 1, "buttons": {
    "wagon": {"prices": [{"resource": 0, "icon": "coin", "values": [10]}]},
    "merge": {"prices": [{"resource": 0, "icon": "coin", "values": [100]}]},
    "capacity": {"maxLevel": 2, "values": [20], "prices": [{"resource": 0, "icon": "coin", "values": [5]}]},
    "speed": )" + speed + "}}";
}

TEST(UpgradesConfig, NamesEachBrokenEntryAndWhatStandsIn) {
  struct Case {
    const char* speed;
    const char* line;
    bool fatal;
  };
  const Case cases[] = {
      {R"({"maxLevel": 3, "values": [1], "prices": [{"resource": 0, "values": [1, 2]}]})",
       "upgrades.json: /buttons/speed/values: has 1 entries, and maxLevel 3 needs at least 2; nothing can stand in for it",
       true},
      {R"({"maxLevel": 3, "values": [1, 1], "prices": [{"resource": 0, "values": [1, -2]}]})",
       "upgrades.json: /buttons/speed/prices/0/values/1: must be a whole number from 0 to 1000000000; nothing can stand in for it",
       true},
      {R"({"maxLevel": 3, "values": [1, 1], "prices": [{"resource": 9, "values": [1, 2]}]})",
       "upgrades.json: /buttons/speed/prices/0/resource: must be a whole number from 0 to 4; nothing can stand in for it",
       true},
      {R"({"maxLevel": 3, "values": [1, 1], "prices": []})",
       "upgrades.json: /buttons/speed/prices: must be a list of prices, each {\"resource\", \"icon\", \"values\"}; nothing can stand in for it",
       true},
      {R"({"maxLevel": 3, "values": [1, 1], "prices": [{"resource": 0, "values": [1, 2]}], "icon": {"active": {"color": [1, 2, 3]}}})",
       "upgrades.json: /buttons/speed/icon/active/color/1: must be a number from 0 to 1; using the default",
       false},
      {R"({"maxLevel": 3, "values": [1, 1], "prices": [{"resource": 0, "values": [1, 2]}], "title": "a\u0001b"})",
       "upgrades.json: /buttons/speed/title: must be the strings key of a caption, such as \"menu.wagon\"; using the default \"menu.speed\"",
       false},
  };
  for (const Case& c : cases) {
    engine::LogCapture quiet;
    std::vector<engine::ContentFault> faults;
    const UpgradesConfig config = UpgradesConfig::Parse(WithSpeed(c.speed), "upgrades.json", &faults);
    // Stops the test here on an empty list, because the next lines index faults[0].
    ASSERT_FALSE(faults.empty()) << c.speed;
    // Only the start of the first fault is compared, cut to the length of the expected text, so a
    // line may go on after it and further faults may follow.
    EXPECT_EQ(faults[0].line.substr(0, std::string(c.line).size()), c.line) << c.speed;
    EXPECT_EQ(faults[0].fatal, c.fatal) << c.speed;
    if (c.fatal) {  // the tables in code stand in as a whole
      // Holds even where the prices themselves were fine: the first case has valid prices [1, 2]
      // and loses them because its values are too short.
      EXPECT_EQ(config.buttons[UpgradeKinds::kSpeed].info.priceList[0].values,
                UpgradesConfig::DefaultButtons()[UpgradeKinds::kSpeed].info.priceList[0].values)
          << c.speed;
    }
  }
}

// With no buttons at all the first fault must be about the wagon. Only the path is pinned, not the
// wording after it.
TEST(UpgradesConfig, AMissingButtonIsFatal) {
  engine::LogCapture quiet;
  std::vector<engine::ContentFault> faults;
  UpgradesConfig::Parse(R"({"version": 1, "buttons": {}})", "upgrades.json", &faults);
  ASSERT_FALSE(faults.empty());
  // rfind with position 0 can match only at the very start, so a result of 0 means "begins with".
  EXPECT_EQ(faults[0].line.rfind("upgrades.json: /buttons/wagon: ", 0), 0u) << faults[0].line;
  EXPECT_TRUE(faults[0].fatal);
}

// A first level within reach: with one wagon on the first ring (a tree throws 12 parts worth 1),
// the first of each purchase costs at most a few holds of parts, so one comes every half minute.
TEST(UpgradesConfig, TheFirstPurchasesAreWithinEarlyReach) {
  // No fault list is passed: whether the file loads without faults is the first test's concern.
  const UpgradesConfig config = UpgradesConfig::Load(Assets() / UpgradesConfig::kFile);
  for (int kind = 0; kind < UpgradesConfig::kButtonCount; ++kind) {
    const auto& prices = config.buttons[static_cast<std::size_t>(kind)].info.priceList[0].values;
    EXPECT_LE(prices.front(), 100) << UpgradeKinds::Of(kind).content;
    // Starts at the second price and compares each with the one before, so equal neighbours fail
    // too: 10, 10 is reported as level 2. A list of one price has nothing to compare.
    for (std::size_t i = 1; i < prices.size(); ++i)
      EXPECT_GT(prices[i], prices[i - 1]) << UpgradeKinds::Of(kind).content << " level " << i + 1 << " costs more";
  }
}

}  // namespace

namespace {

// One misspelling at each depth: in the button, in its icon and in a price. The entries they were
// meant to be are then absent, and the exact list below shows that this adds no faults of its own.
TEST(UpgradesConfig, NamesMisspeltEntriesInsideAButton) {
  engine::LogCapture quiet;
  std::vector<engine::ContentFault> faults;
  UpgradesConfig::Parse(WithSpeed(R"({"maxLevel": 3, "values": [1, 1], "titel": "x",
      "icon": {"active": {"colour": [1, 1, 1]}}, "prices": [{"resource": 0, "icno": "coin", "values": [1, 2]}]})"),
                        "upgrades.json", &faults);
  const std::vector<std::string> expected = {
      "upgrades.json: /buttons/speed/titel: is not a known entry; it is ignored",
      "upgrades.json: /buttons/speed/icon/active/colour: is not a known entry; it is ignored",
      "upgrades.json: /buttons/speed/prices/0/icno: is not a known entry; it is ignored",
  };
  // Both lists are sorted before comparing, so the order in which the parser reports is free,
  // while a missing, extra or repeated line still fails.
  std::vector<std::string> lines = content_test::FaultLines(faults);
  std::sort(lines.begin(), lines.end());
  std::vector<std::string> sorted = expected;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(lines, sorted);
}

}  // namespace
