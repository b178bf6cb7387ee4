// End-to-end runs of the real binary: headless, fixed seed, an input script, and what it leaves
// behind (exit status, log lines, files in the data folder).

#include <gtest/gtest.h>


#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/RunCommand.h"

namespace {

using test_support::RunResult;

namespace fs = std::filesystem;

RunResult RunBinary(const std::string& arguments) {
  return test_support::RunCommand(std::string(LOOPLINE_BINARY) + " " + arguments);
}

class BinaryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _dir = fs::temp_directory_path() / ("loopline-e2e-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(_dir);
    fs::create_directories(_dir);
  }
  void TearDown() override { fs::remove_all(_dir); }

  std::string WriteScript(const std::string& text) {
    const fs::path path = _dir / "input.txt";
    std::ofstream(path) << text;
    return path.string();
  }
  std::string DataDir() const { return (_dir / "data").string(); }

  fs::path _dir;
};

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(BinaryTest, HeadlessRunEndsNormally) {
  const RunResult run = RunBinary("--headless --frames 600 --seed 7 --data-dir " + DataDir());
  EXPECT_EQ(run.status, 0) << run.output;
}

TEST_F(BinaryTest, ExpandButtonGrowsTheTrackAndTheEventsReachTheLog) {
  // With --debug the "Expand" button sits at the left below the counters of a 540 x 960 window.
  const std::string script = WriteScript(
      "# grow the track twice once the field has spawned, then leave early\n"
      "1.5 click 90 175\n"
      "2.0 click 90 175\n"
      "2.5 quit\n");
  const RunResult run = RunBinary("--headless --debug --frames 6000 --seed 1 --data-dir " + DataDir() + " --input " + script);
  EXPECT_EQ(run.status, 0) << run.output;
  // The events wait in the buffer until the next flush; the end of the run writes them. The level
  // starts once the new game's field has spawned.
  const std::string analytics = ReadFile(fs::path(DataDir()) / "analytics.jsonl");
  EXPECT_EQ(analytics,
            "{\"time\":0.933,\"name\":\"level_start\",\"json\":\"{\\\"level_number\\\":\\\"0\\\"}\"}\n"
            "{\"time\":1.517,\"name\":\"road_expand\",\"params\":{\"total_expand\":4,\"direction\":\"down\"}}\n"
            "{\"time\":2.017,\"name\":\"road_expand\",\"params\":{\"total_expand\":8,\"direction\":\"down\"}}\n");
}

TEST_F(BinaryTest, BadInputIsRejectedWithStatusTwo) {
  const std::string script = WriteScript("0.5 hold\n0.7 jump\n");
  const RunResult badScript = RunBinary("--headless --frames 10 --data-dir " + DataDir() + " --input " + script);
  EXPECT_EQ(badScript.status, 2);
  EXPECT_NE(badScript.output.find("input.txt:2:"), std::string::npos) << badScript.output;

  const RunResult badFlag = RunBinary("--headless --frames ten");
  EXPECT_EQ(badFlag.status, 2);
  EXPECT_NE(badFlag.output.find("--frames"), std::string::npos) << badFlag.output;
}

}  // namespace

// A windowed run needs somewhere to show the window; without a display it says so and stops
// instead of running unseen. Headless runs and the printing flags need none.
TEST_F(BinaryTest, WithoutADisplayOnlyHeadlessRunsStart) {
  struct Case {
    std::string arguments;
    int status;
    std::string output;  // the whole output, or empty when only the status matters
  };
  const std::string noDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ";
  const std::string data = " --data-dir " + DataDir();
  for (const Case& c : {Case{"--frames 1" + data, 1, "no display: set DISPLAY or use --headless\n"},
                        Case{"--editor" + data, 1, "no display: set DISPLAY or use --headless\n"},
                        Case{"--scene bezier-tracks --frames 1" + data, 1, "no display: set DISPLAY or use --headless\n"},
                        Case{"--headless --frames 1" + data, 0, ""},
                        Case{"--help", 0, ""},
                        Case{"--check-content", 0, ""}}) {
    const RunResult run = test_support::RunCommand(noDisplay + LOOPLINE_BINARY + " " + c.arguments);
    EXPECT_EQ(run.status, c.status) << c.arguments << "\n" << run.output;
    if (!c.output.empty()) {
      EXPECT_EQ(run.output, c.output) << c.arguments;
    }
  }
}

TEST_F(BinaryTest, VersionPrintsOneLine) {
  const RunResult run = RunBinary("--version --frames x");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(run.output.starts_with("loopline ") && run.output.ends_with("\n") &&
              run.output.find('\n') == run.output.size() - 1)
      << run.output;
}

