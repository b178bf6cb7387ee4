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
      {{{"config/balance-targets.json", R"({"version": 1, "purchaseGapSeconds": 0})"}},
       {"config/balance-targets.json: /purchaseGapSeconds: must be a number from 1 to 36000; using the default 45",
        "content: 1 fault"}},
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

// A font named with LOOPLINE_FONT is content too: one that cannot be used stops the game after its
// line, and --check-content counts it, while the system's font needs no line at all.
TEST(ContentCheck, AFontNamedByTheEnvironmentMustLoad) {
  AssetsCopy copy;
  const std::filesystem::path missing = copy.root().parent_path() / "missing.ttf";
  const std::filesystem::path notAFont = copy.root() / "config/playfield.json";
  const std::filesystem::path data = copy.root().parent_path() / "data";
  struct Case {
    std::string font;  // LOOPLINE_FONT; empty: not set
    std::string arguments;
    int status;
    std::string output;
  };
  const std::string missingLine = "font: " + missing.string() + " (named by LOOPLINE_FONT): No such file or directory\n";
  const std::string notAFontLine = "font: " + notAFont.string() +
                                   " (named by LOOPLINE_FONT): it is not a TrueType or OpenType font, nor a collection of them\n";
  const std::string run = "--headless --frames 5 --seed 1 --data-dir " + data.string();
  const Case cases[] = {
      {missing.string(), "--check-content", 1, missingLine + "content: 1 fault\n"},
      {notAFont.string(), "--check-content", 1, notAFontLine + "content: 1 fault\n"},
      {missing.string(), run, 1, missingLine},
      {notAFont.string(), run, 1, notAFontLine},
      {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", "--check-content", 0, "content: ok\n"},
      {"", "--check-content", 0, "content: ok\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.font + " " + c.arguments);
    const std::string env = c.font.empty() ? "env -u LOOPLINE_FONT " : "LOOPLINE_FONT='" + c.font + "' ";
    const RunResult result = test_support::RunCommand(env + "LOOPLINE_ASSETS='" + copy.root().string() + "' " +
                                                      std::string(LOOPLINE_BINARY) + " " + c.arguments);
    EXPECT_EQ(result.status, c.status) << result.output;
    EXPECT_EQ(result.output, c.output);
    EXPECT_FALSE(std::filesystem::exists(data / "data")) << "nothing saved by a run that could not start";
  }
}

int Occurrences(const std::string& text, const std::string& part) {
  int count = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

// A folder where playfield.json should be once aborted the game with an uncaught exception. Each
// fault is said once, however many parts of the scene read the file.
TEST(ContentCheck, TheGameRunsOnDefaultsWhereBrokenContentHasThemAndSaysEachFaultOnce) {
  struct Case {
    std::string file, contents, line;  // line: after "<copy>/<file>: "
  };
  const Case cases[] = {
      {"config/playfield.json", AssetsCopy::kFolder, "cannot be read: it is a folder, not a file; using the defaults"},
      {"config/playfield.json", R"({"version": 1, "gridWidth": "x"})",
       "/gridWidth: must be a whole number from 3 to 200; using the default 40"},
      {"config/train.json", AssetsCopy::kFolder, "cannot be read: it is a folder, not a file; using the defaults"},
      {"config/train.json", "not json", "is not valid JSON (line 1, column 2); using the defaults"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file + ": " + c.contents);
    AssetsCopy copy;
    copy.Replace(c.file, c.contents);
    const std::filesystem::path data = copy.root().parent_path() / "data";
    const RunResult run = RunBinary(copy.root(), "--headless --frames 30 --seed 1 --data-dir " + data.string());
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(Occurrences(run.output, copy.File(c.file) + ": " + c.line + "\n"), 1) << run.output;
    EXPECT_EQ(Occurrences(run.output, copy.File(c.file)), 1) << run.output;
  }
}

}  // namespace
