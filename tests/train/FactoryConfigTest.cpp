// The wagon configuration in assets/config/wagons.json: the shipped tables and their tuning, the
// durability's truncation, and every fault with the line it logs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/AssetsCopy.h"
#include "game/train/WagonsConfig.h"
#include "platform/core/Log.h"

namespace {

// Checks WagonsConfig through both ways in, Load on the shipped file and Parse on short JSON
// texts, by the values that come back and the faults collected beside them. Lines puts "fatal: "
// in front of a fault whose flag is set, so a single comparison covers severity, wording and
// order. A fatal fault still leaves a config to read, and the last two tests use it to pin that
// maxLevel matches the tables.
std::vector<std::string> Lines(const std::vector<engine::ContentFault>& faults) {
  std::vector<std::string> lines;
  for (const engine::ContentFault& fault : faults) lines.push_back((fault.fatal ? "fatal: " : "") + fault.line);
  return lines;
}

TEST(FactoryConfig, TheShippedTablesCoverEveryLevelAndMakeTheFirstTreeTakeAboutThreeStrikes) {
  std::vector<engine::ContentFault> faults;
  const game::WagonsConfig config = game::WagonsConfig::Load(content_test::ShippedAssets() / game::WagonsConfig::kFile, &faults);
  // Even a fault that is not fatal, such as an unknown entry, fails the shipped file here.
  EXPECT_EQ(Lines(faults), std::vector<std::string>{});
  EXPECT_EQ(config.maxLevel, 12);
  EXPECT_EQ(config.currentLevel, 1);
  // The tables may run past maxLevel but never stop short of it, since each level reads its own
  // entry.
  ASSERT_GE(static_cast<int>(config.levelValues.durability.values.size()), config.maxLevel);
  ASSERT_GE(static_cast<int>(config.levelValues.damage.values.size()), config.maxLevel);
  EXPECT_EQ(static_cast<int>(config.levelColors.materials.size()), config.levelColors.ModelsChangeStart);

  // A start wagon against the first ring's tree (vein level 0, durability multiplier 1).
  std::ifstream file(content_test::ShippedAssets() / "config/resourcesDurability.json");
  const nlohmann::json durability = nlohmann::json::parse(file);
  const float tree = durability.at("linesValues").at(0).get<float>();
  // Rounded up because a tree left with any durability needs one more strike: 10 against a damage
  // of 4 is 2.5, so 3 strikes. The band of 2 to 4 lets either file be retuned a little without
  // touching this test.
  const float strikes = std::ceil(tree / config.DamageAt(1));
  EXPECT_GE(strikes, 2.f);
  EXPECT_LE(strikes, 4.f);
  // Each level is a real step up, and a merged wagon outlasts either of the two it came from.
  for (int level = 2; level <= config.maxLevel; ++level) {
    EXPECT_GT(config.DamageAt(level), config.DamageAt(level - 1)) << level;
    // DurabilityAt drops fractions, so entries such as 12.1 and 12.9 would both read 12 and fail
    // this strict comparison.
    EXPECT_GT(config.DurabilityAt(level), config.DurabilityAt(level - 1)) << level;
  }
}

// Rounding to the nearest would give 13, 2 and 8 where 12, 1 and 7 are expected, so the entries
// 12.9, 1.99 and 7.5 tell the two apart. Damage keeps its fraction: 1.5 stays 1.5. A fractional
// durability is accepted without a fault.
TEST(FactoryConfig, DurabilityEntriesAreTruncatedTowardZero) {
  const char* text = R"({"version": 1, "maxLevel": 4,
    "levelValues": {"durability": [12.9, 1.99, 60, 7.5], "damage": [1.5, 2, 3, 4]}})";
  std::vector<engine::ContentFault> faults;
  const game::WagonsConfig config = game::WagonsConfig::Parse(text, "wagons.json", &faults);
  EXPECT_EQ(Lines(faults), std::vector<std::string>{});
  const struct {
    int level, durability;
    float damage;
  } cases[] = {{1, 12, 1.5f}, {2, 1, 2.f}, {3, 60, 3.f}, {4, 7, 4.f}};
  for (const auto& c : cases) {
    EXPECT_EQ(config.DurabilityAt(c.level), c.durability) << c.level;
    EXPECT_FLOAT_EQ(config.DamageAt(c.level), c.damage) << c.level;
  }
}

TEST(FactoryConfig, EveryFaultIsOneLineNamingTheEntry) {
  const struct {
    const char* name;
    const char* text;
    // The expected faults in the order they are reported, compared whole, so an extra, absent or
    // reordered line fails the case. That is how maxLevel 0 shows that the tables are not blamed
    // as well, and how version 2 shows that the absent maxLevel and tables go unmentioned.
    std::vector<std::string> lines;
  } cases[] = {
      {"a table short of maxLevel",
       R"({"version": 1, "maxLevel": 3, "levelValues": {"durability": [10, 20], "damage": [1, 2, 3]}})",
       {"fatal: wagons.json: /levelValues/durability: has 2 entries, and maxLevel 3 needs one per level; nothing can "
        "stand in for it"}},
      {"a durability below 1",
       R"({"version": 1, "maxLevel": 2, "levelValues": {"durability": [10, 0.5], "damage": [1, 2]}})",
       {"fatal: wagons.json: /levelValues/durability/1: must be a number from 1 to 1000000000; nothing can stand in "
        "for it"}},
      {"no damage table", R"({"version": 1, "maxLevel": 2, "levelValues": {"durability": [10, 20]}})",
       {"fatal: wagons.json: /levelValues/damage: is missing; nothing can stand in for it"}},
      {"a table that is not a list",
       R"({"version": 1, "maxLevel": 2, "levelValues": {"durability": [10, 20], "damage": 4}})",
       {"fatal: wagons.json: /levelValues/damage: must be a list of numbers, one per level; nothing can stand in for "
        "it"}},
      {"a bad maxLevel is told once",
       R"({"version": 1, "maxLevel": 0, "levelValues": {"durability": [10, 20], "damage": [1, 2]}})",
       {"fatal: wagons.json: /maxLevel: must be a whole number from 1 to 100; nothing can stand in for it"}},
      {"optional entries",
       R"({"version": 1, "maxLevel": 2, "currentLevel": 3, "levelValues": {"durability": [10, 20], "damage": [1, 2]},
           "levelColors": {"modelsChangeStart": 3, "colors": [[1, 0, 0], [1, 2, 0], [1]]}, "shake": {"rol": 1}})",
       {"wagons.json: /currentLevel: must be at most maxLevel (2); using 1",
        "wagons.json: /levelColors/colors/1/1: must be a number from 0 to 1; using the default 1",
        "wagons.json: /levelColors/colors/2: must be [red, green, blue], each from 0 to 1; that level is drawn white",
        "wagons.json: /shake/rol: is not a known entry; it is ignored"}},
      {"too few colours",
       R"({"version": 1, "maxLevel": 1, "levelValues": {"durability": [10], "damage": [1]},
           "levelColors": {"colors": [[1, 0, 0]]}})",
       {"wagons.json: /levelColors/colors: has 1 colours, and modelsChangeStart 6 needs one per coloured level; the "
        "levels without one keep the colour they had"}},
      {"another version", R"({"version": 2})",
       {"fatal: wagons.json: /version: must be 1; nothing can stand in for it"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Must exist before Parse runs, or the lines logged there would be missed.
    engine::LogCapture log;
    std::vector<engine::ContentFault> faults;
    game::WagonsConfig::Parse(c.text, "wagons.json", &faults);
    EXPECT_EQ(Lines(faults), c.lines);
    // Only the number of logged lines is compared; their wording is checked through the faults
    // above.
    EXPECT_EQ(log.lines().size(), c.lines.size()) << "each fault is logged once";
  }
}

// Found by fuzzing: without maxLevel the default 12 stood beside tables of two levels, and a level
// past the tables read their last entry as if it were its own.
TEST(FactoryConfig, WithoutAGoodMaxLevelTheTablesSayHowManyLevelsThereAre) {
  // The first text leaves maxLevel out, the second gives 0, which is below the allowed 1 to 100.
  // Both must end the same way.
  for (const char* maxLevel : {"", R"("maxLevel": 0, )"}) {
    SCOPED_TRACE(maxLevel);
    // The inserted piece carries its own comma and space, so the JSON stays well formed with or
    // without it.
    const std::string text = std::string(R"({"version": 1, )") + maxLevel +
                             R"("levelValues": {"durability": [13.9, 1.99, 5], "damage": [1, 2]}})";
    std::vector<engine::ContentFault> faults;
    const game::WagonsConfig config = game::WagonsConfig::Parse(text, "wagons.json", &faults);
    // One fault means the unequal table lengths add no second complaint. It is an ASSERT because
    // front() on an empty vector is undefined.
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_TRUE(faults.front().fatal);
    // Durability has 3 entries and damage has 2, so the shorter table decides: a level 3 would
    // have no damage of its own.
    EXPECT_EQ(config.maxLevel, 2);
    // Level 2 reads the file's second entry, 1.99, cut to 1.
    EXPECT_EQ(config.DurabilityAt(2), 1);
  }
}

// Here maxLevel 20 is a valid number, but both tables hold only 2 entries. Keeping the 20, or only
// one of the file's tables, would leave levels without a value, so the defaults have to come back
// as a set.
TEST(FactoryConfig, ABrokenTableKeepsTheDefaultsWholeSoEveryLevelStillHasItsValues) {
  std::vector<engine::ContentFault> faults;
  const game::WagonsConfig config = game::WagonsConfig::Parse(
      R"({"version": 1, "maxLevel": 20, "levelValues": {"durability": [1, 2], "damage": [1, 2]}})", "wagons.json",
      &faults);
  ASSERT_FALSE(faults.empty());
  // Tied to the table's size rather than to a fixed number, so the defaults can grow without a
  // change here.
  EXPECT_EQ(config.maxLevel, static_cast<int>(config.levelValues.durability.values.size()));
  EXPECT_EQ(config.levelValues.durability.values.size(), config.levelValues.damage.values.size());
  // Compared with a freshly built config, which shows that the file's durability of 1 did not
  // replace the default for level 1.
  EXPECT_EQ(config.DurabilityAt(1), game::WagonsConfig{}.DurabilityAt(1));
}

}  // namespace
