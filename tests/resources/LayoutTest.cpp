// Level layouts and the tables by vein level: reading a layout with and without a serializer's type
// annotations, the faults of a broken file with their lines, loading through the text resources,
// and the checks of a layout against the grid, the tables and the templates.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "content/AssetsCopy.h"
#include "app/TempFolder.h"
#include "game/resources/LevelContent.h"
#include "game/resources/LevelData.h"
#include "game/resources/ResourcesDurabilityOnLine.h"
#include "platform/app/TextResources.h"
#include "platform/core/Log.h"

namespace {

using game::LevelContent;
using game::LevelData;
using game::ResourceInfo;
using game::ResourcesDurabilityOnLine;

// Parse is handed the text itself together with this name, and the expected fault lines open with
// the name followed by ": ".
constexpr const char* kFile = "Level1.txt";
// The ending expected on the fatal lines. The non-fatal ones in these tests end otherwise, by
// saying what is lost or ignored, so a change to this wording has to be matched in the table cases
// below, which spell it out in full.
constexpr const char* kNothing = "; nothing can stand in for it";

// Walks the list and stops at the first fault that is not fatal.
bool AllFatal(const std::vector<engine::ContentFault>& faults) {
  for (const engine::ContentFault& fault : faults)
    if (!fault.fatal) return false;
  // An empty list answers false, so a test that expects fatal faults cannot pass when none were
  // reported. Callers for whom no faults is also fine have to test for empty themselves, as
  // Field::Check does.
  return !faults.empty();
}

// ---- Reading -----------------------------------------------------------------------------------

TEST(LayoutRead, ReadsColumnsOfCellsWithOrWithoutAVersion) {
  // The 2 x 2 example: cell (x 0, y 1) is template 0 of level 2. Layouts written before the
  // "version" member carry only "levelLayout" and "levelName", and read as version 1.
  const std::string layout =
      R"("levelLayout":[[{"ResourceId":1,"level":0},{"ResourceId":0,"level":2}],)"
      R"([{"ResourceId":3,"level":1},{"ResourceId":0,"level":0}]],"levelName":"Level1")";
  // The same members are wrapped twice, with and without the version, so both forms must give
  // identical cells. The outer list index is x and the inner one is y: the second entry of the
  // first column, {0, level 2}, is cell (0, 1).
  for (const std::string& text : {"{\"version\":1," + layout + "}", "{" + layout + "}"}) {
    engine::LogCapture log;
    std::vector<engine::ContentFault> faults;
    const LevelData data = LevelData::Parse(text, kFile, &faults);
    EXPECT_TRUE(faults.empty()) << text << ": " << (faults.empty() ? "" : faults[0].line);
    EXPECT_TRUE(log.errors().empty()) << text;
    // ASSERT leaves the test on a wrong size, so the At calls below are not made for cells the
    // layout does not hold.
    ASSERT_EQ(data.layoutWidth(), 2) << text;
    ASSERT_EQ(data.layoutHeight(), 2) << text;
    EXPECT_EQ(data.At(0, 0), ResourceInfo(1, 0));
    EXPECT_EQ(data.At(0, 1), ResourceInfo(0, 2));
    EXPECT_EQ(data.At(1, 0), ResourceInfo(3, 1));
    EXPECT_EQ(data.At(1, 1), ResourceInfo(0, 0));
    EXPECT_EQ(data.levelName, "Level1");
  }
}

// The first column is wrapped in "$type" and "$values" while the second is a plain list, so both
// forms must be accepted side by side within one layout.
TEST(LayoutRead, AcceptsTypeAnnotationsAndIgnoresOtherMembers) {
  // What a serializer that annotates types writes, with the engine asset's own members beside ours.
  const char* text = R"({
    "$type": "LevelData, Assembly-CSharp", "version": 1, "name": "Level1", "hideFlags": 0,
    "levelLayout": {"$type": "ResourceInfo[][], Assembly-CSharp", "$values": [
      {"$type": "ResourceInfo[], Assembly-CSharp", "$values": [
        {"$type": "ResourceInfo, Assembly-CSharp", "ResourceId": 1, "level": 0},
        {"$type": "ResourceInfo, Assembly-CSharp", "ResourceId": 0, "level": 2, "comment": "a note"}]},
      [{"ResourceId": 3, "level": 1}, {"ResourceId": 0, "level": 0}]]},
    "levelName": "Level1", "editorOnly": {"zoom": 2}})";
  // Unknown members here must produce neither a fault nor a logged error, unlike in the tables,
  // where an extra entry is reported as ignored.
  engine::LogCapture log;
  std::vector<engine::ContentFault> faults;
  const LevelData data = LevelData::Parse(text, kFile, &faults);
  EXPECT_TRUE(faults.empty()) << (faults.empty() ? "" : faults[0].line);
  EXPECT_TRUE(log.errors().empty());
  ASSERT_EQ(data.layoutWidth(), 2);
  EXPECT_EQ(data.At(0, 1), ResourceInfo(0, 2));
  EXPECT_EQ(data.At(1, 0), ResourceInfo(3, 1));
}

TEST(LayoutRead, WhatToJsonWritesReadsBackTheSame) {
  LevelData data;
  data.levelName = "Level7";
  // Width and height differ so that a writer or reader that swapped x and y would fail the size
  // checks.
  data.Resize(3, 5);
  // The level 10 * x + y is different for each cell, because y stays below 10: cell (1, 3) gets id
  // 4 and level 13, cell (2, 4) gets id 6 and level 24. A misplaced cell therefore shows, and the
  // values stay inside the 0 to 1000 that Parse accepts.
  for (int x = 0; x < 3; ++x)
    for (int y = 0; y < 5; ++y) data.At(x, y) = ResourceInfo(x + y, 10 * x + y);
  std::vector<engine::ContentFault> faults;
  const LevelData read = LevelData::Parse(data.ToJson(), kFile, &faults);
  EXPECT_TRUE(faults.empty());
  ASSERT_EQ(read.layoutWidth(), 3);
  ASSERT_EQ(read.layoutHeight(), 5);
  for (int x = 0; x < 3; ++x)
    for (int y = 0; y < 5; ++y) EXPECT_EQ(read.At(x, y), data.At(x, y)) << x << "," << y;
  EXPECT_EQ(read.levelName, "Level7");
}

TEST(LayoutRead, EachFaultIsOneFatalLineAndLeavesNoLayout) {
  struct Case {
    const char* text;
    std::vector<std::string> lines;  // after "Level1.txt: "
  };
  const std::string cell = R"({"ResourceId":0,"level":0})";
  // Twelve cells with the id -1 show how the report is capped: the first ten get a line of their
  // own and the other two share one closing line, so eleven lines are expected.
  std::string twelveBad = R"({"version":1,"levelLayout":[[)";
  for (int i = 0; i < 12; ++i) twelveBad += std::string(i ? "," : "") + R"({"ResourceId":-1,"level":0})";
  twelveBad += "]]}";
  std::vector<std::string> twelveLines;
  for (int i = 0; i < 10; ++i)
    twelveLines.push_back("/levelLayout/0/" + std::to_string(i) + "/ResourceId: must be a whole number from 0 to 1000");
  twelveLines.push_back("/levelLayout: 2 more cells are malformed");
  // Column 0 has two cells and column 1 has one. The height of column 0 is the measure, so the
  // fault is put on column 1. This string and twelveBad are declared before the cases because the
  // cases keep bare pointers into them.
  const std::string ragged = R"({"version":1,"levelLayout":[[)" + cell + "," + cell + "],[" + cell + "]]}";
  // A wrong version ends the reading: version 2 with an empty list gives the version line alone,
  // not the "at least one column" line as well. A missing version is accepted but null is not.
  // Within a cell both members are checked, so "1" and 0.5 give two lines. The id
  // 18446744073709551615 is the largest unsigned 64-bit value, which would turn into -1 if it were
  // narrowed to a signed type before the range check.
  const std::vector<Case> cases = {
      {"not json", {"is not valid JSON (line 1, column 2)"}},
      {"", {"is empty"}},
      {"[1, 2]", {"must hold one JSON object"}},
      {R"({"version":2,"levelLayout":[]})", {"/version: must be 1"}},
      {R"({"version":2,"levelLayout":[[{"ResourceId":0,"level":0}]]})", {"/version: must be 1"}},
      {R"({"version":"1","levelLayout":[[{"ResourceId":0,"level":0}]]})", {"/version: must be 1"}},
      {R"({"version":null,"levelLayout":[[{"ResourceId":0,"level":0}]]})", {"/version: must be 1"}},
      {R"({"version":1.5,"levelLayout":[[{"ResourceId":0,"level":0}]]})", {"/version: must be 1"}},
      {R"({"levelName":"Level1"})", {"/levelLayout: is missing"}},
      {R"({"version":1,"levelName":"Level1"})", {"/levelLayout: is missing"}},
      {R"({"version":1,"levelLayout":5})", {"/levelLayout: must be a list of columns, each a list of cells"}},
      {R"({"version":1,"levelLayout":[]})", {"/levelLayout: must hold at least one column"}},
      {R"({"version":1,"levelLayout":[[]]})", {"/levelLayout/0: must hold at least one cell"}},
      {R"({"version":1,"levelLayout":[{"a":1}]})", {"/levelLayout/0: must be a list of cells"}},
      {ragged.c_str(), {"/levelLayout/1: must hold 2 cells, as column 0 does, not 1"}},
      {R"({"version":1,"levelLayout":[[5]]})",
       {R"(/levelLayout/0/0: must be an object {"ResourceId": <id>, "level": <level>})"}},
      {R"({"version":1,"levelLayout":[[{"ResourceId":0}]]})", {"/levelLayout/0/0/level: is missing"}},
      {R"({"version":1,"levelLayout":[[{"ResourceId":0,"level":1001}]]})",
       {"/levelLayout/0/0/level: must be a whole number from 0 to 1000"}},
      {R"({"version":1,"levelLayout":[[{"ResourceId":"1","level":0.5}]]})",
       {"/levelLayout/0/0/ResourceId: must be a whole number from 0 to 1000",
        "/levelLayout/0/0/level: must be a whole number from 0 to 1000"}},
      {R"({"version":1,"levelLayout":[[{"ResourceId":18446744073709551615,"level":0}]]})",
       {"/levelLayout/0/0/ResourceId: must be a whole number from 0 to 1000"}},
      {twelveBad.c_str(), twelveLines},
  };
  // Besides the fault list, the log is compared with the same lines, so a fault must be logged
  // exactly once and in the same order. The capture is created anew for each case, which keeps
  // earlier cases out of the comparison.
  for (const Case& c : cases) {
    engine::LogCapture log;
    std::vector<engine::ContentFault> faults;
    const LevelData data = LevelData::Parse(c.text, kFile, &faults);
    std::vector<std::string> expected;
    for (const std::string& line : c.lines) expected.push_back(std::string(kFile) + ": " + line + kNothing);
    EXPECT_EQ(content_test::FaultLines(faults), expected) << c.text;
    EXPECT_EQ(log.errors(), expected) << c.text;
    EXPECT_TRUE(AllFatal(faults)) << c.text;
    // A fatal fault must leave no partial layout, even when some cells were good, as in the ragged
    // case.
    EXPECT_FALSE(data.hasLayout()) << c.text;
  }
}

// The one fault in a layout file that is not fatal: its line says what is lost instead of ending
// in kNothing, and the cells are kept.
TEST(LayoutRead, ABadNameCostsOnlyTheEditorsName) {
  std::vector<engine::ContentFault> faults;
  const LevelData data =
      LevelData::Parse(R"({"version":1,"levelName":3,"levelLayout":[[{"ResourceId":0,"level":0}]]})", kFile, &faults);
  EXPECT_EQ(content_test::FaultLines(faults), std::vector<std::string>{std::string(kFile) +
                                                    ": /levelName: must be a text; the editor saves the layout under no name"});
  EXPECT_FALSE(faults[0].fatal);
  EXPECT_TRUE(data.hasLayout());
}

TEST(LayoutRead, LoadsThroughTheTextResourcesAndNamesAMissingOne) {
  TempFolder folder;
  // Load turns the name "Small" into Resources/Levels/Small.txt below the assets root, so the test
  // has to build that same folder tree.
  std::filesystem::create_directories(folder.path() / "Resources/Levels");
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // Load reads the file.
  std::ofstream(folder.path() / "Resources/Levels/Small.txt") << R"({"version":1,"levelLayout":[[{"ResourceId":2,"level":1}]]})";
  const engine::TextResources resources(folder.path());
  std::vector<engine::ContentFault> faults;
  const LevelData small = LevelData::Load(resources, "Small", &faults);
  EXPECT_TRUE(faults.empty());
  EXPECT_EQ(small.assetName, "Small");
  EXPECT_EQ(small.At(0, 0), ResourceInfo(2, 1));

  // Created after the good load, so the comparison below covers the missing file's errors alone.
  engine::LogCapture log;
  const LevelData missing = LevelData::Load(resources, "Level9", &faults);
  // The message quotes the full path on disk, while the resource is named by its path below
  // Resources without the extension.
  const std::string file = (folder.path() / "Resources/Levels/Level9.txt").string();
  const std::vector<std::string> expected{"text resource 'Levels/Level9': cannot read " + file +
                                          ": No such file or directory" + kNothing};
  EXPECT_EQ(content_test::FaultLines(faults), expected);
  EXPECT_EQ(log.errors(), expected);  // one line, not the resource loader's and ours
  EXPECT_TRUE(AllFatal(faults));
  EXPECT_FALSE(missing.hasLayout());

  // The list still holds the Level9 fault when it is passed in, yet one line is expected
  // afterwards: Load starts the list afresh instead of appending to it.
  const LevelData outside = LevelData::Load(resources, "../secret", &faults);
  EXPECT_EQ(content_test::FaultLines(faults), std::vector<std::string>{"text resource 'Levels/../secret': the path has a '..' part, so it "
                                                    "would leave the resources folder" + std::string(kNothing)});
}

// ---- Tables ------------------------------------------------------------------------------------

TEST(LayoutTables, ReadValuesByLevelAndRefuseBadOnes) {
  // Expected result of one table text: the values kept, the fault lines, and whether the faults
  // are fatal. For a clean table fatal is false, because AllFatal answers false for an empty list.
  struct Case {
    const char* text;
    std::vector<std::int32_t> values;
    std::vector<std::string> lines;  // after "table.json: "
    bool fatal;
  };
  // The position in the list is the vein level, so {30, 45, 0} gives level 1 the value 45, and 0
  // is allowed. An object keyed by level is refused. One bad entry costs the whole table: [30, -1,
  // 2.5, 1000000001] reports its three bad entries and keeps nothing, not even the 30. The last of
  // them is one above the limit.
  const std::vector<Case> cases = {
      {R"({"version":1,"linesValues":[30,45,0]})", {30, 45, 0}, {}, false},
      {R"({"version":1,"linesValues":[30],"note":"x"})", {30}, {"/note: is not a known entry; it is ignored"}, false},
      {R"({"version":1})", {}, {"/linesValues: is missing; nothing can stand in for it"}, true},
      {R"({"version":1,"linesValues":[]})", {},
       {"/linesValues: must be a list of whole numbers, one per vein level from 0; nothing can stand in for it"}, true},
      {R"({"version":1,"linesValues":{"0":30}})", {},
       {"/linesValues: must be a list of whole numbers, one per vein level from 0; nothing can stand in for it"}, true},
      {R"({"version":1,"linesValues":[30,-1,2.5,1000000001]})", {},
       {"/linesValues/1: must be a whole number from 0 to 1000000000; nothing can stand in for it",
        "/linesValues/2: must be a whole number from 0 to 1000000000; nothing can stand in for it",
        "/linesValues/3: must be a whole number from 0 to 1000000000; nothing can stand in for it"},
       true},
      {"{", {}, {"is not valid JSON (line 1, column 2); nothing can stand in for it"}, true},
  };
  for (const Case& c : cases) {
    std::vector<engine::ContentFault> faults;
    const ResourcesDurabilityOnLine table = ResourcesDurabilityOnLine::Parse(c.text, "table.json", &faults);
    std::vector<std::string> expected;
    for (const std::string& line : c.lines) expected.push_back("table.json: " + line);
    EXPECT_EQ(table.linesValues, c.values) << c.text;
    EXPECT_EQ(content_test::FaultLines(faults), expected) << c.text;
    EXPECT_EQ(AllFatal(faults), c.fatal) << c.text;
  }
}

// ---- Checks across files -----------------------------------------------------------------------

struct Field {
  // A set of inputs that fits together, which each test then spoils in one respect, so that the
  // lines it gets back come from that change.
  LevelData layout;
  game::PlayfieldSettings playfield;
  ResourcesDurabilityOnLine durability, parts;
  game::VeinTemplates templates;
  // The names quoted in the fault lines, in the order layout, durability, parts, templates,
  // playfield. No files of these names are opened, since Check gets its data from the members
  // above.
  LevelContent::Names names{"Level1.txt", "durability.json", "parts.json", "veins.json", "playfield.json"};

  // A 10-cell grid with a start track of extents 2, two levels of two templates.
  Field() {
    // With 10 cells the centre is index 5, and extents of 2 on both sides put the track over
    // indices 3 to 7 on both axes, a square of 5 x 5 cells. Cells placed by the tests must lie
    // outside it to be checked.
    playfield.gridWidth = playfield.gridHeight = 10;
    playfield.startWidth = playfield.startHeight = glm::ivec2(2, 2);
    layout.Resize(10, 10);
    durability.linesValues = {30, 45};
    parts.linesValues = {1, 2};
    // Levels 0 and 1 with templates 0 and 1 each, matching the two entries in both tables. A level
    // or a template id of 2 is therefore the first that does not fit.
    templates.levels.assign(2, std::vector<game::VeinTemplate>(2));
  }

  // Runs the check and returns its lines. A false argument passes null, which stands for a file
  // that could not be loaded. On the way it asserts for all callers that the log repeats the
  // faults and that they are all fatal. The capture is local, so a test may call this more than
  // once and compare only the latest run.
  std::vector<std::string> Check(bool withTables = true, bool withTemplates = true) {
    engine::LogCapture log;
    const std::vector<engine::ContentFault> faults =
        LevelContent::Check(layout, playfield, withTables ? &durability : nullptr, withTables ? &parts : nullptr,
                            withTemplates ? &templates : nullptr, names);
    EXPECT_EQ(log.errors(), content_test::FaultLines(faults));
    EXPECT_TRUE(faults.empty() || AllFatal(faults));
    return content_test::FaultLines(faults);
  }
};

TEST(LayoutChecks, AFittingLayoutPasses) {
  Field f;
  f.layout.Resize(12, 11);  // larger than the grid is fine: the rest is never read
  // The highest template and the highest level that exist, so the upper bounds are shown to be
  // inclusive.
  f.layout.At(0, 0) = ResourceInfo(1, 1);
  EXPECT_TRUE(f.Check().empty());
}

TEST(LayoutChecks, ALayoutSmallerThanTheGrid) {
  Field f;
  // One row short in y alone, which is enough to be refused.
  f.layout.Resize(10, 9);
  EXPECT_EQ(f.Check(), std::vector<std::string>{"Level1.txt: /levelLayout: has 10 x 9 cells, fewer than the 10 x 10 "
                                                "grid of playfield.json" + std::string(kNothing)});
}

TEST(LayoutChecks, ALevelWithoutTemplatesOrTableEntriesNamesTheFirstCellAndCountsTheRest) {
  Field f;
  // Cells are grouped by level, not by template: (0, 3) and (9, 9) have different ids but share
  // level 2, so the line names the first and counts the other. Level 3 forms a group of its own.
  // Both groups yield three lines, in the order templates, durability, parts.
  f.layout.At(0, 3) = ResourceInfo(0, 2);
  f.layout.At(9, 9) = ResourceInfo(1, 2);
  f.layout.At(5, 0) = ResourceInfo(0, 3);
  EXPECT_EQ(f.Check(),
            (std::vector<std::string>{
                "Level1.txt: /levelLayout/0/3/level: level 2 has no vein templates in veins.json (it has levels 0 to 1) "
                "(and 1 more cell)" + std::string(kNothing),
                "Level1.txt: /levelLayout/0/3/level: level 2 has no entry in durability.json (its /linesValues has "
                "levels 0 to 1) (and 1 more cell)" + std::string(kNothing),
                "Level1.txt: /levelLayout/0/3/level: level 2 has no entry in parts.json (its /linesValues has levels 0 "
                "to 1) (and 1 more cell)" + std::string(kNothing),
                "Level1.txt: /levelLayout/5/0/level: level 3 has no vein templates in veins.json (it has levels 0 to 1)" +
                    std::string(kNothing),
                "Level1.txt: /levelLayout/5/0/level: level 3 has no entry in durability.json (its /linesValues has "
                "levels 0 to 1)" + std::string(kNothing),
                "Level1.txt: /levelLayout/5/0/level: level 3 has no entry in parts.json (its /linesValues has levels 0 "
                "to 1)" + std::string(kNothing),
            }));
}

TEST(LayoutChecks, AResourceIdWithoutATemplate) {
  Field f;
  // Level 1 exists in the templates and in both tables, so the id is the one thing wrong and a
  // single line is expected.
  f.layout.At(1, 8) = ResourceInfo(2, 1);
  EXPECT_EQ(f.Check(), std::vector<std::string>{"Level1.txt: /levelLayout/1/8/ResourceId: template 2 of level 1 is not "
                                                "in veins.json (level 1 has templates 0 to 1)" + std::string(kNothing)});
}

TEST(LayoutChecks, ATableValueGivingAMaximumDurabilityBelowOne) {
  Field f;
  // The maximum durability is the multiplier times the table value of the level, cut to a whole
  // number. With the original 30 this template would get 15 and pass; it takes the value 1 set
  // below to bring it under the minimum.
  f.templates.levels[0][1].durabilityMultiplier = 0.5f;
  f.durability.linesValues[0] = 1;  // 0.5 x 1 truncates to 0
  // Both cells use template 1 of level 0, so they share one line that names the first and counts
  // the other. The fault is put on the table entry, not on the cell.
  f.layout.At(0, 0) = ResourceInfo(1, 0);
  f.layout.At(0, 1) = ResourceInfo(1, 0);
  f.layout.At(0, 2) = ResourceInfo(0, 0);  // multiplier 1: a maximum of 1 is enough
  EXPECT_EQ(f.Check(), std::vector<std::string>{"durability.json: /linesValues/0: gives template 1 of level 0 "
                                                "(durabilityMultiplier 0.5 in veins.json) a maximum durability below 1, "
                                                "which must be at least 1; /levelLayout/0/0 of Level1.txt uses it (and "
                                                "1 more cell)" + std::string(kNothing)});
}

TEST(LayoutChecks, CellsUnderTheStartTrackAreNeverReadSoNeverChecked) {
  Field f;
  f.layout.At(5, 5) = ResourceInfo(9, 9);  // the centre
  f.layout.At(3, 7) = ResourceInfo(9, 9);  // the track's corner cell (relative -2, 2)
  EXPECT_TRUE(f.Check().empty());
  // x = 2 is 3 from the centre, just past the extent of 2, so the cell is checked. Level 9 is
  // absent from the templates and from both tables, which makes three lines.
  f.layout.At(2, 7) = ResourceInfo(0, 9);  // one column further out
  EXPECT_EQ(f.Check().size(), 3u);
}

TEST(LayoutChecks, ABrokenTableOrTemplateFileIsLeftToItsOwnLoader) {
  Field f;
  // Neither the level nor the template id exists, so this cell would be reported if there were
  // anything to compare it with.
  f.layout.At(0, 0) = ResourceInfo(5, 5);
  EXPECT_TRUE(f.Check(/*withTables=*/false, /*withTemplates=*/false).empty());
  // With the templates alone, the missing level gives one line. The id is not reported as well,
  // since a level that does not exist has no templates to look it up in.
  EXPECT_EQ(f.Check(/*withTables=*/false, /*withTemplates=*/true).size(), 1u);
}

TEST(LayoutChecks, TheShippedFirstLevelFitsEverything) {
  engine::LogCapture log;
  std::vector<engine::ContentFault> faults;
  const LevelContent content =
      LevelContent::Load(engine::TextResources().assetsRoot(), LevelContent::kFirstLevel, &faults);
  EXPECT_TRUE(faults.empty()) << (faults.empty() ? "" : faults[0].line);
  EXPECT_TRUE(content.usable);
  // Stricter than the check itself, which accepts a layout larger than the grid.
  EXPECT_EQ(content.layout.layoutWidth(), content.playfield.gridWidth);
  // Easy near the track, harder further out, gold in the rings the track never reaches: the first
  // ring is level 0 trees and rocks (templates 0 and 1), and most of the outer rings are gold (3).
  const int c = content.playfield.gridWidth / 2;
  // Walks one side of the square ring at distance 6 from the centre, corners included. On a
  // 40-cell grid c is 20, so this is row 26 from x = 14 to x = 26.
  for (int x = c - 6; x <= c + 6; ++x) {
    const ResourceInfo info = content.layout.At(x, c + 6);
    EXPECT_EQ(info.level, 0);
    EXPECT_LE(info.ResourceId, 1) << "a tree or a rock at " << x;
  }
  int outer = 0, gold = 0;
  for (int x = 0; x < content.playfield.gridWidth; ++x) {
    for (int y = 0; y < content.playfield.gridHeight; ++y) {
      // The larger of the two axis distances is the number of the square ring a cell lies in. With
      // c = 20, rings below 16 are skipped: 31 x 31 = 961 of the 1600 cells, which leaves 639
      // outer ones.
      if (std::max(std::abs(x - c), std::abs(y - c)) < c - 4) continue;
      ++outer;
      gold += content.layout.At(x, y).ResourceId == 3 ? 1 : 0;
      // Compared with a cell of the first ring, which the loop above expects to be level 0, so
      // outer cells must be at least level 1.
      EXPECT_GT(content.layout.At(x, y).level, content.layout.At(c, c + 6).level);
    }
  }
  // Doubling the count asks for a strict majority without a division: of 639 outer cells at least
  // 320 must be gold.
  EXPECT_GT(gold * 2, outer);
}

// The shipped layout is the generator's output, so a designer who regenerates it gets the same
// field unless they meant to change it.
TEST(LayoutChecks, TheShippedLayoutsAreWhatTheirGeneratorWrites) {
  // The assets folder's parent is the source tree (__FILE__ is relative to the build folder when
  // ccache rewrites paths, so it cannot be trusted from the test's working folder).
  const std::filesystem::path source = engine::TextResources().assetsRoot() / "..";
  // A machine without python3 skips the test instead of failing it. The redirection keeps the
  // probe out of the test output.
  if (std::system("python3 --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "no python3 to run the generator";
  TempFolder folder;
  // The generator writes into the temporary folder, so the shipped files are not touched. The
  // quotes keep a path with spaces together as one argument.
  const std::string command = "python3 '" + (source / "scripts/generate-levels.py").string() + "' --quiet --output-dir '" +
                              folder.path().string() + "' > /dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  // Reads the bytes unchanged, line endings included. A file that cannot be opened gives an empty
  // string, which is why the shipped text is checked for being non-empty before the comparison.
  auto read = [](const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  int layouts = 0;
  // Goes through the generated files and looks up the shipped one of the same name, so a shipped
  // layout that the generator does not write is not compared. The trace names the file in a
  // failure, as the comparison itself prints no contents.
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    SCOPED_TRACE(entry.path().filename().string());
    const std::string shipped = read(engine::TextResources().resourcesFolder() / "Levels" / entry.path().filename());
    EXPECT_FALSE(shipped.empty());
    EXPECT_TRUE(read(entry.path()) == shipped) << "regenerate it: scripts/generate-levels.py";
    ++layouts;
  }
  // Without this count the test would pass when the generator succeeds but writes nothing, because
  // the loop would have no files to compare.
  EXPECT_GE(layouts, 12);  // one a level of the campaign
}

}  // namespace
