// The real binary's content checks: --check-content on the shipped assets and on broken copies
// (pointed at with LOOPLINE_ASSETS), and a game started on broken content that has defaults.

#include <gtest/gtest.h>


#include <cstdio>
#include <string>
#include <vector>

#include "support/RunCommand.h"
#include "AssetsCopy.h"

namespace {

using test_support::RunResult;

using content_test::AssetsCopy;

RunResult RunBinary(const std::filesystem::path& assets, const std::string& arguments) {
  return test_support::RunCommand("LOOPLINE_ASSETS='" + assets.string() + "' " + std::string(LOOPLINE_BINARY) + " " + arguments);
}

TEST(ContentCheck, TheShippedAssetsPass) {
  const RunResult run = RunBinary(content_test::ShippedAssets(), "--check-content");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.output, "content: ok\n");
}

// One broken file at a time shows that each loader is registered in the real binary.
TEST(ContentCheck, ABrokenCopyOfTheAssetsFailsWithEveryFault) {
  struct Case {
    std::vector<std::pair<std::string, std::string>> files;  // file, new contents
    std::vector<std::string> lines;                           // after "<copy>/", in order
  };
  const std::string playfield = "config/playfield.json";
  const std::string ads = "config/ads.json";
  const std::vector<Case> cases = {
      {{{playfield, "not json"}},
       {playfield + ": is not valid JSON (line 1, column 2); using the defaults", "content: 1 fault"}},
      {{{ads, R"({"version": 1})"}}, {ads + ": /sdkKey: is missing; advertising is off", "content: 1 fault"}},
      {{{playfield, AssetsCopy::kFolder}, {ads, AssetsCopy::kMissing}},
       {ads + ": cannot be read: No such file or directory; advertising is off",
        playfield + ": cannot be read: it is a folder, not a file; using the defaults", "content: 2 faults"}},
      {{{"strings/tutorial.json", R"({"version": 1, "en": {"drive": "Drive"}, "zh": {}})"}},
       {"strings/tutorial.json: /zh/drive: is missing; the English text stands in", "content: 1 fault"}},
  };
  for (const Case& c : cases) {
    AssetsCopy copy;
    for (const auto& [file, contents] : c.files) copy.Replace(file, contents);
    const RunResult run = RunBinary(copy.root(), "--check-content");
    std::string expected;
    for (const std::string& line : c.lines)
      expected += (line.rfind("content:", 0) == 0 ? line : copy.root().string() + "/" + line) + "\n";
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_EQ(run.output, expected);
  }
}

// A folder where playfield.json should be once aborted the game with an uncaught exception.
TEST(ContentCheck, TheGameRunsOnDefaultsWhereBrokenContentHasThem) {
  AssetsCopy copy;
  copy.Replace("config/playfield.json", AssetsCopy::kFolder);
  const std::filesystem::path data = copy.root().parent_path() / "data";
  const RunResult run = RunBinary(copy.root(), "--headless --frames 30 --seed 1 --data-dir " + data.string());
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find(copy.File("config/playfield.json") +
                            ": cannot be read: it is a folder, not a file; using the defaults\n"),
            std::string::npos)
      << run.output;
}

}  // namespace
