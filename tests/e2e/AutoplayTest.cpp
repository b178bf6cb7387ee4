// The built-in player through the real binary: from an empty data folder it plays the first level
// to its end as a player would (through the tutorial, driving, selling, buying each of the four
// upgrades), presses continue on the win panel and starts the next level, which shows no tutorial.
// The analytics log tells the story in order; the save keeps the tutorial's flag.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/RunCommand.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class AutoplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _dir = fs::temp_directory_path() / ("loopline-autoplay-e2e-" + std::to_string(::getpid()));
    fs::remove_all(_dir);
    fs::create_directories(_dir);
  }
  void TearDown() override { fs::remove_all(_dir); }

  // One line of analytics.jsonl each: the event's name and its payload (the "json" text, or the
  // parameter map written out).
  std::vector<std::pair<std::string, std::string>> Events() const {
    std::vector<std::pair<std::string, std::string>> events;
    std::ifstream in(_dir / "data" / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) {
      const json event = json::parse(line, nullptr, /*allow_exceptions=*/false);
      if (!event.is_object()) continue;
      events.emplace_back(event.value("name", ""), event.contains("json") ? event["json"].get<std::string>()
                                                                           : event.value("params", json()).dump());
    }
    return events;
  }

  fs::path _dir;
};

TEST_F(AutoplayTest, ClearsTheFirstLevelBuyingEveryUpgradeAndGoesOnToTheNext) {
  // Twenty frames a second keep the sanitizer build's run short; the first level takes about
  // seventeen minutes of play.
  const test_support::RunResult run = test_support::RunCommand(
      std::string(LOOPLINE_BINARY) + " --headless --autoplay --fixed-dt 0.05 --seconds 1300 --seed 1 --data-dir " +
      (_dir / "data").string());
  ASSERT_EQ(run.status, 0) << run.output;

  std::vector<std::string> story;  // the level events and the first upgrade of each kind, in order
  std::set<std::string> kinds;
  for (const auto& [name, payload] : Events()) {
    if (name == "level_start" || name == "level_finish") {
      story.push_back(name + " " + json::parse(payload).value("level_number", "?"));
    } else if (name == "upgrade" && story.size() == 1) {
      kinds.insert(json::parse(payload).value("upgrade", "?"));
    }
  }
  ASSERT_GE(story.size(), 3u) << run.output.substr(run.output.size() > 4000 ? run.output.size() - 4000 : 0);
  EXPECT_EQ(std::vector<std::string>(story.begin(), story.begin() + 3),
            (std::vector<std::string>{"level_start 0", "level_finish 0", "level_start 1"}));
  EXPECT_EQ(kinds, (std::set<std::string>{"wagon_buy", "wagons_merge", "speed_upgrade", "capacity_upgrade"}));

  // What it did is in the log, a short line each.
  EXPECT_NE(run.output.find("autoplay: to the selling station: hold full"), std::string::npos);
  EXPECT_NE(run.output.find("autoplay: buy merge"), std::string::npos);
  EXPECT_NE(run.output.find("autoplay: continue to the next level"), std::string::npos);

  // The tutorial ran once, on the first level, and its flag outlives the fresh level's record.
  const std::string completed = "tutorial: completed";
  const std::size_t first = run.output.find(completed);
  EXPECT_NE(first, std::string::npos);
  EXPECT_LT(first, run.output.find("level end: the level is won"));
  EXPECT_EQ(run.output.find("tutorial: step 1 of 5", run.output.find("level end: loading level 1")), std::string::npos)
      << "the next level shows no tutorial";
  std::ifstream in(_dir / "data" / "data");
  const json save = json::parse(in, nullptr, /*allow_exceptions=*/false);
  EXPECT_EQ(save.value("isTutorialCompleted", false), true);
  EXPECT_EQ(save.value("level", -1), 1);
}

}  // namespace
