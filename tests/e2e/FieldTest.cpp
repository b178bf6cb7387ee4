// The resource field through the real binary: key R grows the track to its limit with one
// road_expand per growth in analytics.jsonl, and each kind of bad field content stops the start
// with its lines and status 1, as --check-content reports it.

#include <gtest/gtest.h>


#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "support/RunCommand.h"
#include "content/AssetsCopy.h"

namespace {

using test_support::RunResult;

namespace fs = std::filesystem;
using content_test::AssetsCopy;

constexpr const char* kLayout = "Resources/Levels/Level1.txt";
constexpr const char* kNothing = "; nothing can stand in for it";

RunResult RunGame(const fs::path& assets, const std::string& arguments) {
  return test_support::RunCommand("LOOPLINE_ASSETS='" + assets.string() + "' " + std::string(LOOPLINE_BINARY) + " " + arguments);
}

std::vector<std::string> ReadLines(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A layout file of width x height cells, each given by `cell` as {id, level}.
std::string Layout(int width, int height, const std::function<std::pair<int, int>(int, int)>& cell) {
  std::string text = R"({"version":1,"levelName":"Level1","levelLayout":[)";
  for (int x = 0; x < width; ++x) {
    text += x ? ",[" : "[";
    for (int y = 0; y < height; ++y) {
      const auto [id, level] = cell(x, y);
      text += (y ? "," : "") + std::string(R"({"ResourceId":)") + std::to_string(id) + R"(,"level":)" +
              std::to_string(level) + "}";
    }
    text += "]";
  }
  return text + "]}";
}

std::pair<int, int> Tree(int, int) { return {0, 0}; }

TEST(Field, KeyRGrowsTheTrackToItsLimitWithOneRoadExpandPerGrowth) {
  AssetsCopy copy;  // only for a folder of its own
  const fs::path data = copy.root().parent_path() / "data";
  const fs::path script = copy.root().parent_path() / "r.txt";
  // The field is spawned after 0.1 s and 50 frames of 30 veins (2.6 s at 0.05 s a frame); R then
  // clears the ring beside the track side by side every 1.41 s, 15 times.
  std::ofstream(script) << "# grow the track to its limit\n4 key r\n27 quit\n";
  const RunResult run = RunGame(content_test::ShippedAssets(), "--headless --fixed-dt 0.05 --seed 3 --data-dir " +
                                                               data.string() + " --input " + script.string());
  ASSERT_EQ(run.status, 0) << run.output;
  std::vector<std::string> lines = ReadLines(data / "analytics.jsonl");
  // The level's start comes first, once the field has spawned; then the growths.
  ASSERT_FALSE(lines.empty()) << run.output;
  EXPECT_NE(lines.front().find("\"name\":\"level_start\""), std::string::npos) << lines.front();
  lines.erase(lines.begin());
  // The snapshot of the player's means every 10 s of play is not a growth.
  std::erase_if(lines, [](const std::string& line) { return line.find("\"name\":\"progress\"") != std::string::npos; });
  // From extents 5 to the limit 14 on four sides: 36 growths, each reported once, in order.
  ASSERT_EQ(lines.size(), 36u) << run.output;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_NE(lines[i].find("\"name\":\"road_expand\""), std::string::npos) << lines[i];
    EXPECT_NE(lines[i].find("\"total_expand\":" + std::to_string(i + 1) + ","), std::string::npos) << lines[i];
  }
  // One side at a time in the order top, bottom, left, right.
  EXPECT_NE(lines[0].find("\"direction\":\"up\""), std::string::npos);
  EXPECT_NE(lines[1].find("\"direction\":\"down\""), std::string::npos);
  EXPECT_NE(lines[2].find("\"direction\":\"left\""), std::string::npos);
  EXPECT_NE(lines[3].find("\"direction\":\"right\""), std::string::npos);
}

TEST(Field, TheShippedLevelSpawnsWithoutALine) {
  AssetsCopy copy;
  const fs::path data = copy.root().parent_path() / "data";
  const RunResult run = RunGame(content_test::ShippedAssets(), "--headless --frames 90 --seed 1 --data-dir " + data.string());
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.output.find("spawner"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("veins:"), std::string::npos) << run.output;
}

// Each kind of bad field content: --check-content names every fault and the start stops with the
// fatal ones, both with status 1.
TEST(Field, BadContentStopsTheStartWithItsLinesAndStatusOne) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;  // file, new contents
    std::vector<std::string> lines;                           // after "<copy>/"
  };
  const std::string layout = kLayout;
  const std::string parts = "config/partsValues.json", durability = "config/resourcesDurability.json";
  const std::vector<Case> cases = {
      {"a missing layout",
       {{layout, AssetsCopy::kMissing}},
       {"<text resource 'Levels/Level1': cannot read <copy>/" + layout + ": No such file or directory" + kNothing}},
      {"malformed JSON", {{layout, "{\"version\":1,"}}, {layout + ": is not valid JSON (line 1, column 14)" + kNothing}},
      {"a layout smaller than the grid",
       {{layout, Layout(30, 40, Tree)}},
       {layout + ": /levelLayout: has 30 x 40 cells, fewer than the 40 x 40 grid of config/playfield.json" + kNothing}},
      {"a ResourceId with no template",
       {{layout, Layout(40, 40, [](int x, int y) { return x == 0 && y == 3 ? std::pair(7, 0) : Tree(x, y); })}},
       {layout + ": /levelLayout/0/3/ResourceId: template 7 of level 0 is not in config/veins.json (level 0 has "
                 "templates 0 to 3)" + kNothing}},
      {"a level with no template and no table entries",
       {{layout, Layout(40, 40, [](int x, int y) { return x == 39 ? std::pair(1, 6) : Tree(x, y); })}},
       {layout + ": /levelLayout/39/0/level: level 6 has no vein templates in config/veins.json (it has levels 0 to "
                 "5) (and 39 more cells)" + kNothing,
        layout + ": /levelLayout/39/0/level: level 6 has no entry in config/resourcesDurability.json (its "
                 "/linesValues has levels 0 to 5) (and 39 more cells)" + kNothing,
        layout + ": /levelLayout/39/0/level: level 6 has no entry in config/partsValues.json (its /linesValues has "
                 "levels 0 to 5) (and 39 more cells)" + kNothing}},
      {"a level with no part value",
       {{layout, Layout(40, 40, [](int x, int y) { return x == 2 && y == 2 ? std::pair(3, 1) : Tree(x, y); })},
        {parts, R"({"version": 1, "linesValues": [1]})"}},
       {layout + ": /levelLayout/2/2/level: level 1 has no entry in config/partsValues.json (its /linesValues has "
                 "levels 0 to 0)" + kNothing}},
      {"a maximum durability below 1",
       {{layout, Layout(40, 40, Tree)}, {durability, R"({"version": 1, "linesValues": [0, 45]})"}},
       {durability + ": /linesValues/0: gives template 0 of level 0 (durabilityMultiplier 1 in config/veins.json) a "
                     "maximum durability below 1, which must be at least 1; /levelLayout/0/0 of <copy>/" + layout +
        " uses it (and 1478 more cells)" + kNothing}},
      {"a table that is not JSON", {{parts, "{"}}, {parts + ": is not valid JSON (line 1, column 2)" + kNothing}},
      {"a missing table",
       {{durability, AssetsCopy::kMissing}},
       {durability + ": cannot be read: No such file or directory" + kNothing}},
      {"a table value out of range",
       {{durability, R"({"version": 1, "linesValues": [30, -45, 70, 110, 170, 260]})"}},
       {durability + ": /linesValues/1: must be a whole number from 0 to 1000000000" + kNothing}},
  };
  for (const Case& c : cases) {
    AssetsCopy copy;
    for (const auto& [file, contents] : c.files) copy.Replace(file, contents);
    std::string expected;
    for (std::string line : c.lines) {
      for (std::size_t at; (at = line.find("<copy>/")) != std::string::npos;) line.replace(at, 7, copy.root().string() + "/");
      expected += (line.front() == '<' ? line.substr(1) : copy.root().string() + "/" + line) + "\n";
    }
    const RunResult check = RunGame(copy.root(), "--check-content");
    EXPECT_EQ(check.status, 1) << c.name << "\n" << check.output;
    const std::string count =
        c.lines.size() == 1 ? "content: 1 fault\n" : "content: " + std::to_string(c.lines.size()) + " faults\n";
    EXPECT_EQ(check.output, expected + count) << c.name;

    const fs::path data = copy.root().parent_path() / "data";
    const RunResult start = RunGame(copy.root(), "--headless --frames 3 --data-dir " + data.string());
    EXPECT_EQ(start.status, 1) << c.name << "\n" << start.output;
    EXPECT_EQ(start.output, expected) << c.name;
  }
}

}  // namespace
