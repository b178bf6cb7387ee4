// The level's end through the real binary: a headless run presses I, waits out the countdown at
// six times speed, clicks where the continue button is, and the game comes back as a fresh level
// 1. The analytics file and the preferences it leaves behind tell the story.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/RunCommand.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class LevelEndRun : public ::testing::Test {
 protected:
  void SetUp() override {
    _dir = fs::temp_directory_path() / ("loopline-level-end-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(_dir);
    fs::create_directories(_dir);
  }
  void TearDown() override { fs::remove_all(_dir); }

  test_support::RunResult Run(const std::string& script) {
    const fs::path input = _dir / "input.txt";
    std::ofstream(input) << script;
    return test_support::RunCommand(std::string(LOOPLINE_BINARY) + " --headless --fixed-dt 0.05 --seed 1 --data-dir " +
                                    Data().string() + " --input " + input.string());
  }
  fs::path Data() const { return _dir / "data"; }
  std::vector<json> Events() const {
    std::vector<json> events;
    std::ifstream in(Data() / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) events.push_back(json::parse(line));
    return events;
  }

  fs::path _dir;
};

// Headless runs are 540 x 960: the continue button's middle.
constexpr const char* kContinue = "270 655";

TEST_F(LevelEndRun, IThenContinueFinishesLevelZeroAndStartsLevelOne) {
  const auto run = Run(std::string("3 key i\n3 key space\n11 click ") + kContinue + "\n16 quit\n");
  ASSERT_EQ(run.status, 0) << run.output;
  std::vector<std::string> levels;
  for (const json& event : Events()) {
    const std::string name = event.at("name");
    if (name == "level_start" || name == "level_finish")
      levels.push_back(name + " " + json::parse(event.at("json").get<std::string>()).at("level_number").get<std::string>());
  }
  EXPECT_EQ(levels, (std::vector<std::string>{"level_start 0", "level_finish 0", "level_start 1"})) << run.output;
  std::ifstream prefs(Data() / "prefs.json");
  EXPECT_EQ(json::parse(prefs).at("values").at("LevelSave"), 1);
  // One new game; the second scene took the fresh-level path.
  const std::string fresh = "No data was found. Initializing data to defaults.";
  const auto first = run.output.find(fresh);
  ASSERT_NE(first, std::string::npos) << run.output;
  EXPECT_EQ(run.output.find(fresh, first + 1), std::string::npos) << run.output;
}

TEST_F(LevelEndRun, AClickBesideTheButtonLeavesTheWinPanelUp) {
  const auto run = Run("3 key i\n3 key space\n11 click 270 900\n16 quit\n");
  ASSERT_EQ(run.status, 0) << run.output;
  for (const json& event : Events()) EXPECT_NE(event.at("name"), "level_finish") << run.output;
  EXPECT_NE(run.output.find("level end: the level is won"), std::string::npos) << run.output;
}

}  // namespace
