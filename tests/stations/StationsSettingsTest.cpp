// The stations' content file: the shipped file reads without a fault and says what the code's
// defaults say, and each kind of fault is one line naming the file and the entry, with what
// stands in.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/AssetsCopy.h"
#include "game/stations/StationsSettings.h"

namespace {

using game::StationsSettings;
using Kind = StationsSettings::Kind;

// Loads the shipped file and compares it with a default-constructed StationsSettings, so the two
// must be changed together: a cost edited in the file but not in the code's defaults, or the other
// way round, fails here.
TEST(StationsSettings, TheShippedFileReadsCleanAndMatchesTheDefaults) {
  std::vector<engine::ContentFault> faults;
  const StationsSettings read =
      StationsSettings::Load(content_test::ShippedAssets() / StationsSettings::kFile, &faults);
  // The message after << is built only when the check fails, so front() is not called on an empty
  // list of lines.
  EXPECT_TRUE(faults.empty()) << content_test::FaultLines(faults).front();
  const StationsSettings defaults;
  // A fatal check, because the loop below indexes both lists with the same i and would run past
  // the shorter one.
  ASSERT_EQ(read.stations.size(), defaults.stations.size());
  for (std::size_t i = 0; i < read.stations.size(); ++i) {
    EXPECT_EQ(read.stations[i].kind, defaults.stations[i].kind) << i;
    EXPECT_FLOAT_EQ(read.stations[i].fraction, defaults.stations[i].fraction) << i;
    EXPECT_EQ(read.stations[i].cost, defaults.stations[i].cost) << i;
    EXPECT_FLOAT_EQ(read.stations[i].costIncreaseModifier, defaults.stations[i].costIncreaseModifier) << i;
  }
  EXPECT_FLOAT_EQ(read.delayToInteract, defaults.delayToInteract);
  EXPECT_FLOAT_EQ(read.spawnTime, defaults.spawnTime);
  // Vector equality compares the order of the tools as well as their number.
  EXPECT_EQ(read.wagonTools, defaults.wagonTools);
}

// Parses a text held in memory, so it depends on no file. Each of the three stations carries a
// different set of entries.
TEST(StationsSettings, AStationListIsReadWithEachKindsEntries) {
  std::vector<engine::ContentFault> faults;
  const StationsSettings s = StationsSettings::Parse(R"({"version": 1, "stations": [
      {"kind": "maxWagons", "fraction": 0.5, "cost": 300, "valueToAdd": 2, "type": "Rock", "anyResource": true},
      {"kind": "building", "fraction": 0.9, "cost": 80, "delivers": "upgrade"},
      {"kind": "wagonsLevel", "fraction": 0}],
      "wagon": {"tools": ["saw", "saw"]}})", "stations.json", &faults);
  // An empty list also shows that leaving entries out is no fault here: the wagonsLevel station
  // gives no cost and the building names no type. Its fraction of 0 is accepted too, being the
  // inclusive low end of the range.
  EXPECT_TRUE(faults.empty());
  ASSERT_EQ(s.stations.size(), 3u);
  EXPECT_EQ(s.stations[0].kind, Kind::MaxWagons);
  // The file's "valueToAdd" lands in wagonsToAdd for a maxWagons station.
  EXPECT_EQ(s.stations[0].wagonsToAdd, 2);
  EXPECT_EQ(s.stations[0].cost, 300);
  EXPECT_EQ(s.stations[0].type, game::ResourceType::Rock);
  EXPECT_TRUE(s.stations[0].anyResource);
  EXPECT_EQ(s.stations[1].delivers, Kind::Upgrade);
  EXPECT_EQ(s.stations[2].kind, Kind::WagonsLevel);
  // The repeated saw stays in the list twice; duplicates are not merged.
  EXPECT_EQ(s.wagonTools, (std::vector<game::WagonModels::Tool>{game::WagonModels::Tool::Saw, game::WagonModels::Tool::Saw}));
}

// Runs each faulty text through Parse and checks both the reported lines and how many stations
// remain.
TEST(StationsSettings, EachFaultIsOneLineAndOnlyItsEntryOrStationIsLost) {
  struct Case {
    const char* text;
    std::vector<std::string> lines;
    std::size_t stations;  // read in the end
  };
  // A bad kind or fraction costs the whole station, so "bank" beside a good "selling" leaves 1. A
  // bad optional entry costs only itself: a cost of 0 becomes 100 and the station still counts.
  // One mistake can give two lines, as with "drill": one for the tool, one for the list it leaves
  // empty. That text has no "stations" entry, which adds no line and yields the 4 defaults.
  const Case cases[] = {
      {R"({"version": 1, "stations": [{"kind": "bank", "fraction": 0.2}, {"kind": "selling", "fraction": 0.1}]})",
       {"stations.json: /stations/0/kind: must be one of \"selling\", \"upgrade\", \"wagon\", \"speed\", \"maxWagons\", "
        "\"wagonsLevel\", \"building\"; this station is left out"},
       1},
      {R"({"version": 1, "stations": [{"kind": "selling"}, {"kind": "upgrade", "fraction": 0.5}]})",
       {"stations.json: /stations/0/fraction: is missing; it must be a number from 0 to 1; this station is left out"},
       1},
      {R"({"version": 1, "stations": [{"kind": "speed", "fraction": 1.5}, {"kind": "upgrade", "fraction": 0.5}]})",
       {"stations.json: /stations/0/fraction: must be a number from 0 to 1; this station is left out"}, 1},
      // Found by fuzzing: every station left out left a track where nothing could be sold.
      {R"({"version": 1, "stations": [{"kind": "selling"}]})",
       {"stations.json: /stations/0/fraction: is missing; it must be a number from 0 to 1; this station is left out",
        "stations.json: /stations: has no station that could be read; using the shipped stations"},
       4},
      {R"({"version": 1, "stations": [{"kind": "speed", "fraction": 0.5, "cots": 10}]})",
       {"stations.json: /stations/0/cots: is not an entry of a \"speed\" station; it is ignored"}, 1},
      {R"({"version": 1, "stations": [{"kind": "selling", "fraction": 0.5, "cost": 10}]})",
       {"stations.json: /stations/0/cost: is not an entry of a \"selling\" station; it is ignored"}, 1},
      {R"({"version": 1, "stations": [{"kind": "building", "fraction": 0.5, "delivers": "building"}]})",
       {"stations.json: /stations/0/delivers: must be a station kind other than \"building\"; using the default \"wagon\""}, 1},
      {R"({"version": 1, "stations": [{"kind": "speed", "fraction": 0.5, "cost": 0}]})",
       {"stations.json: /stations/0/cost: must be a whole number from 1 to 1000000000; using the default 100"}, 1},
      {R"({"version": 1, "stations": []})",
       {"stations.json: /stations: must be a list of 1 to 16 stations; using the shipped stations"}, 4},
      {R"({"version": 1, "stations": [7, {"kind": "wagon", "fraction": 0.1}]})",
       {"stations.json: /stations/0: must be an object with a \"kind\" and a \"fraction\"; this station is left out"}, 1},
      {R"({"version": 1, "wagon": {"tools": ["drill"]}})",
       {"stations.json: /wagon/tools/0: must be one of \"hammer\", \"pickaxe\", \"saw\", \"universal\"; this tool is left out",
        "stations.json: /wagon/tools: must be a list of at least one tool; using all four tools"},
       4},
  };
  for (const Case& c : cases) {
    // A new list for each case, so one case's faults cannot show up in the next.
    std::vector<engine::ContentFault> faults;
    const StationsSettings s = StationsSettings::Parse(c.text, "stations.json", &faults);
    // Compares the full list, so an extra, missing, reordered or reworded line fails.
    EXPECT_EQ(content_test::FaultLines(faults), c.lines) << c.text;
    EXPECT_EQ(s.stations.size(), c.stations) << c.text;
  }
}

}  // namespace
