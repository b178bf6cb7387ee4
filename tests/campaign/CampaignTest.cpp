// The campaign list: which entry and lap a level number plays, the multipliers of each lap, the
// faults of a broken list, and the shipped list with every layout it names.

#include <set>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "content/AssetsCopy.h"
#include "game/resources/Campaign.h"
#include "game/resources/ResourcesDurabilityOnLine.h"
#include "platform/core/Log.h"

namespace {

using game::Campaign;
using ::testing::HasSubstr;

// Every entry has its own field, toughness and prices, so a mix-up of entries shows in the
// numbers. repeatFrom counts from 1, while level numbers and entries count from 0: the 2 here
// means entry 1, layout B. A lap is thus two levels long, B then C, and A is left out of it.
constexpr const char* kThree = R"({"version": 1, "levels": [
  {"layout": "A", "name": "a", "field": 40, "toughness": 0.5, "prices": 1},
  {"layout": "B", "name": "b", "field": 48, "toughness": 1, "prices": 2},
  {"layout": "C", "name": "c", "field": 60, "toughness": 2, "prices": 3}],
  "repeatFrom": 2, "lapToughness": 1.5, "lapPrices": 2})";

TEST(Campaign, ALevelNumberPlaysItsEntryAndPastTheListTheLapsRepeatFromTheNamedLevel) {
  engine::LogCapture log;
  const Campaign campaign = Campaign::Parse(kThree, "campaign.json");
  ASSERT_TRUE(campaign.usable());
  EXPECT_TRUE(log.errors().empty());
  struct Case {
    int number;
    int entry, lap;
    const char* layout;
    int field;
    double toughness, prices;
  };
  // Past the list, a number n gives entry 1 + (n - 3) % 2 and lap 1 + (n - 3) / 2, and the lap
  // multipliers are applied once per lap. For n = 6 that is entry 2 and lap 2: toughness 2 * 1.5 *
  // 1.5 = 4.5 and prices 3 * 2 * 2 = 12. At n = 1000001 the lap is 500000, where plain powers
  // would leave the range of a double, so both multipliers must stop at kMaxEffective.
  const Case cases[] = {
      {-3, 0, 0, "A", 40, 0.5, 1},  // a broken number plays the first level
      {0, 0, 0, "A", 40, 0.5, 1},
      {1, 1, 0, "B", 48, 1, 2},
      {2, 2, 0, "C", 60, 2, 3},
      {3, 1, 1, "B", 48, 1.5, 4},  // the first lap starts again at the second level, tougher and dearer
      {4, 2, 1, "C", 60, 3, 6},
      {5, 1, 2, "B", 48, 2.25, 8},
      {6, 2, 2, "C", 60, 4.5, 12},
      {1000001, 1, 500000, "B", 48, Campaign::kMaxEffective, Campaign::kMaxEffective},  // never runs out, never overflows
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    const Campaign::Level level = campaign.At(c.number);
    EXPECT_EQ(level.entry, c.entry);
    EXPECT_EQ(level.lap, c.lap);
    EXPECT_EQ(level.layout, c.layout);
    EXPECT_EQ(level.field, c.field);
    // The multipliers are compared with room for a few rounding steps, since they are products of
    // fractions; entry, lap and field must match exactly.
    EXPECT_DOUBLE_EQ(level.toughness, c.toughness);
    EXPECT_DOUBLE_EQ(level.prices, c.prices);
  }
}

TEST(Campaign, ALevelsMultipliersScaleTheDurabilityTableAndThePricesWithinTheirBounds) {
  Campaign::Level level;
  level.toughness = 0.5;
  level.prices = 1.5;
  game::ResourcesDurabilityOnLine table;
  // The four values cover a plain line, the smallest one, zero and a huge one. Halving 1 must give
  // 1, not 0, while a line that is 0 stays 0. Tripling 1'000'000'000 would not fit in 32 bits, so
  // the result has to be held at 1'000'000'000.
  table.linesValues = {30, 1, 0, 1'000'000'000};
  level.field = 52;
  EXPECT_EQ(level.Durability(table).linesValues, (std::vector<std::int32_t>{15, 1, 0, 500'000'000}));
  level.toughness = 3.0;
  EXPECT_EQ(level.Durability(table).linesValues, (std::vector<std::int32_t>{90, 3, 0, 1'000'000'000}));
  // The second argument is the upper bound: 60 * 1.5 = 90 stays under it, while 999 * 1.5 = 1498.5
  // is cut to 1000.
  EXPECT_EQ(level.Price(60, 1000), 90);
  EXPECT_EQ(level.Price(999, 1000), 1000);  // no price past the menu's bound
  EXPECT_EQ(level.Price(0, 1000), 0);       // a free level stays free
  // The single field number, 52, sets both sides of the grid, so a level's field is square.
  const game::PlayfieldSettings settings = level.Playfield({});
  EXPECT_EQ(settings.gridWidth, 52);
  EXPECT_EQ(settings.gridHeight, 52);
}

TEST(Campaign, ABrokenListIsRefusedWithOneLineNamingTheEntry) {
  struct Case {
    const char* name;
    std::string text;
    const char* line;
  };
  // One good entry for the rows whose fault lies elsewhere. It leaves out toughness and prices,
  // which a list may do and still be usable, as the last row shows.
  const std::string level = R"({"layout": "A", "name": "a", "field": 40})";
  // Fault paths count entries from 0, but repeatFrom counts from 1, so with a single level a
  // repeat of 2 already points past the list.
  const Case cases[] = {
      {"no levels", R"({"version": 1, "repeatFrom": 1})", "/levels"},
      {"an empty list", R"({"version": 1, "levels": [], "repeatFrom": 1})", "/levels: must be a list of 1 to"},
      {"no layout", R"({"version": 1, "levels": [{"name": "a", "field": 40}], "repeatFrom": 1})", "/levels/0/layout"},
      {"a layout path", R"({"version": 1, "levels": [{"layout": "../x", "name": "a", "field": 40}], "repeatFrom": 1})",
       "/levels/0/layout"},
      {"an odd field", R"({"version": 1, "levels": [{"layout": "A", "name": "a", "field": 41}], "repeatFrom": 1})",
       "/levels/0/field: must be even"},
      {"a field too small for the track to grow",
       R"({"version": 1, "levels": [{"layout": "A", "name": "a", "field": 20}], "repeatFrom": 1})", "/levels/0/field"},
      {"a repeat past the list", R"({"version": 1, "levels": [)" + level + R"(], "repeatFrom": 2})", "/repeatFrom"},
      {"no repeat", R"({"version": 1, "levels": [)" + level + R"(]})", "/repeatFrom"},
      {"a lap that makes levels easier",
       R"({"version": 1, "levels": [)" + level + R"(], "repeatFrom": 1, "lapToughness": 0.5})", "/lapToughness"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::LogCapture log;
    std::vector<engine::ContentFault> faults;
    const Campaign campaign = Campaign::Parse(c.text, "campaign.json", &faults);
    // This has to stop the test, because front() on an empty vector is undefined.
    ASSERT_FALSE(faults.empty());
    EXPECT_THAT(faults.front().line, HasSubstr(c.line));
    EXPECT_THAT(faults.front().line, HasSubstr("campaign.json"));
    // Wrapped in a string so that the text is compared; two plain character pointers would compare
    // by address.
    const bool lapOnly = std::string(c.line) == "/lapToughness";
    // A hole in the list would play the wrong level: nothing stands in for it.
    if (!lapOnly) {
      EXPECT_FALSE(campaign.usable());
      EXPECT_TRUE(faults.front().fatal);
    } else {
      EXPECT_TRUE(campaign.usable());  // a lap multiplier has a default
    }
  }
}

TEST(Campaign, TheShippedListHasTwelveDistinctLevelsFromA40FieldToA60FieldAndEveryLayoutIsUsable) {
  engine::LogCapture log;
  // The check takes the assets folder, as it also looks at the layouts and the strings; the load
  // below takes the list's own file. On failure the captured errors are printed, so the broken
  // entry can be found from the test output.
  EXPECT_TRUE(Campaign::Check(content_test::ShippedAssets()).empty()) << ::testing::PrintToString(log.errors());
  const Campaign campaign = Campaign::Load(content_test::ShippedAssets() / Campaign::kFile);
  ASSERT_GE(campaign.levels.size(), 12u);
  // Sets drop duplicates, so a set as large as the list proves that no layout or name is used
  // twice.
  std::set<std::string> layouts, names;
  int largest = 0;
  for (const Campaign::Entry& entry : campaign.levels) {
    layouts.insert(entry.layout);
    names.insert(entry.name);
    largest = std::max(largest, entry.field);
  }
  EXPECT_EQ(layouts.size(), campaign.levels.size());
  EXPECT_EQ(names.size(), campaign.levels.size());
  EXPECT_EQ(campaign.levels.front().field, 40);
  EXPECT_GE(largest, 60);
}

TEST(Campaign, TheCheckFailsOnAListedLayoutItCannotUseAndOnANameWithoutText) {
  struct Case {
    const char* name;
    const char* file;
    std::string contents;
    const char* line;
  };
  // These rows lean on the shipped list: it must name Level5 and Level12, and its twelfth entry,
  // /levels/11, must have a field of 60. Changing those entries means changing the rows too. The
  // last row keeps "hud" in both languages and drops the level names, and the fault is expected at
  // the entry that asks for the name, not at the strings file.
  const Case cases[] = {
      {"a missing layout", "Resources/Levels/Level5.txt", content_test::AssetsCopy::kMissing, "Levels/Level5"},
      {"a layout smaller than its field", "Resources/Levels/Level12.txt",
       R"({"version": 1, "levelLayout": [[{"ResourceId": 0, "level": 0}]]})",
       "fewer than the 60 x 60 grid of config/campaign.json /levels/11/field"},
      {"a name no strings file has", "strings/levels.json",
       R"({"version": 1, "en": {"hud": "Level {0}"}, "zh": {"hud": "第{0}关"}})", "/levels/0/name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new copy for each row, so a file replaced for one row cannot cause faults in the next.
    content_test::AssetsCopy assets;
    assets.Replace(c.file, c.contents);
    engine::LogCapture log;
    const std::vector<engine::ContentFault> faults = Campaign::Check(assets.root());
    ASSERT_FALSE(faults.empty());
    EXPECT_TRUE(faults.front().fatal);
    // Searched for among all the lines, because one changed file can bring several faults: without
    // the names, more than the first level lacks its text.
    EXPECT_THAT(content_test::FaultLines(faults), ::testing::Contains(HasSubstr(c.line)));
  }
}

}  // namespace
