// The save through the real binary: a run that grows the track leaves it in the data folder, the
// next run continues from it and saves the same state back, a save cut in half is set aside and the
// last good one taken up, and each save trigger of the running game (pause, focus loss, a signal)
// writes the save while the run goes on.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/RunCommand.h"

namespace {

using test_support::RunResult;

namespace fs = std::filesystem;
using nlohmann::json;

constexpr const char* kFreshLine = "No data was found. Initializing data to defaults.";
constexpr const char* kFoundLine = "Data found.";
constexpr int kWaitSeconds = 120;  // a sanitizer build under a busy machine can be slow to start

RunResult RunGame(const std::string& arguments) {
  return test_support::RunCommand(std::string(LOOPLINE_BINARY) + " " + arguments);
}

// The record without the level's counts of time and coins, which grow while a level is played.
std::string WithoutLevelCounts(const std::string& text) {
  static const std::regex counts(R"re(\s*"level(PlayTime|CoinsEarned)": [^,\n]*,)re");
  return std::regex_replace(text, counts, "");
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class SaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _dir = fs::temp_directory_path() / ("loopline-save-e2e-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(_dir);
    fs::create_directories(_dir);
  }
  void TearDown() override { fs::remove_all(_dir); }

  fs::path Data() const { return _dir / "data"; }
  fs::path Save() const { return Data() / "data"; }
  std::string Script(const std::string& text) {
    const fs::path path = _dir / "input.txt";
    std::ofstream(path) << text;
    return path.string();
  }
  std::string Arguments(const std::string& more) const {
    return "--headless --fixed-dt 0.05 --seed 3 --data-dir " + Data().string() + " " + more;
  }

  fs::path _dir;
};

// Waits for `file` to exist; false after kWaitSeconds.
bool WaitFor(const fs::path& file) {
  for (int i = 0; i < kWaitSeconds * 10; ++i) {
    if (fs::exists(file)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return false;
}

// A run in the background, its output in a file, ended by a signal.
struct BackgroundRun {
  pid_t pid = -1;
  explicit BackgroundRun(const std::vector<std::string>& arguments, const fs::path& output) {
    pid = ::fork();
    if (pid != 0) return;
    std::FILE* out = std::freopen(output.c_str(), "w", stdout);
    if (!out || ::dup2(::fileno(stdout), 2) < 0) ::_exit(127);
    std::vector<char*> argv{const_cast<char*>(LOOPLINE_BINARY)};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    ::execv(LOOPLINE_BINARY, argv.data());
    ::_exit(127);
  }
  // The exit status after `signal`; -1 when the run did not exit on its own.
  int Stop(int signal) {
    ::kill(pid, signal);
    int raw = 0;
    ::waitpid(pid, &raw, 0);
    pid = -1;
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }
  ~BackgroundRun() {
    if (pid > 0) Stop(SIGKILL);
  }
};

json Road(const json& save) { return save.at("road"); }

TEST_F(SaveTest, AGrownTrackIsSavedContinuedAndRecoveredFromTheBackup) {
  // 1. A new game: R clears the rings beside the track until it reaches its limit, then quit.
  const RunResult first = RunGame(Arguments("--input " + Script("4 key r\n27 quit\n")));
  ASSERT_EQ(first.status, 0) << first.output;
  EXPECT_NE(first.output.find(kFreshLine), std::string::npos) << first.output;
  EXPECT_EQ(first.output.find(kFoundLine), std::string::npos) << first.output;
  const std::string grown = ReadFile(Save());
  ASSERT_FALSE(grown.empty()) << first.output;
  const json save = json::parse(grown);
  EXPECT_EQ(Road(save), json::parse(R"({"width": {"x": 14, "y": 14}, "height": {"x": 14, "y": 14}})"));
  EXPECT_EQ(save.at("expands"), 36);
  int mined = 0;
  for (const json& line : save.at("resourcesLines"))
    for (const json& cell : line.at("resources")) mined += cell.at("active") ? 0 : 1;
  EXPECT_GT(mined, 0) << "R clears veins; the save holds them inactive";
  EXPECT_EQ(ReadFile(Data() / "data.bak"), grown);  // the save read back whole is the backup

  // 2. The next start continues it: the record is handed out, the field restored from it, and the
  // save at the end of the run holds the very same state (extents, every vein, expands).
  const RunResult second = RunGame(Arguments("--frames 100"));
  ASSERT_EQ(second.status, 0) << second.output;
  EXPECT_NE(second.output.find(kFoundLine), std::string::npos) << second.output;
  EXPECT_EQ(second.output.find(kFreshLine), std::string::npos) << second.output;
  EXPECT_EQ(WithoutLevelCounts(ReadFile(Save())), WithoutLevelCounts(grown));
  EXPECT_EQ(WithoutLevelCounts(ReadFile(Data() / "data.bak")), WithoutLevelCounts(grown));

  // 3. The save cut in half: the load error line, the cut file kept aside, the backup taken up.
  const std::string cut = grown.substr(0, grown.size() / 2);
  std::ofstream(Save(), std::ios::binary | std::ios::trunc) << cut;
  const RunResult third = RunGame(Arguments("--frames 100"));
  ASSERT_EQ(third.status, 0) << third.output;
  EXPECT_NE(third.output.find("Error occurred when trying to load data from file: " + Save().string() + "\n"),
            std::string::npos)
      << third.output;
  EXPECT_NE(third.output.find("Continuing from the last good save, " + (Data() / "data.bak").string()),
            std::string::npos)
      << third.output;
  EXPECT_NE(third.output.find(kFoundLine), std::string::npos) << third.output;
  EXPECT_EQ(ReadFile(Data() / "data.corrupt"), cut);
  EXPECT_EQ(WithoutLevelCounts(ReadFile(Save())), WithoutLevelCounts(grown));
}

// A won level stays won: a quit during the collection countdown (I ends the level at once) leaves
// a save that starts the next level, fresh, with the next level's number.
TEST_F(SaveTest, AQuitDuringTheCountdownKeepsTheLevelWon) {
  const RunResult played = RunGame(Arguments("--autoplay --seconds 30"));
  ASSERT_EQ(played.status, 0) << played.output;
  const json before = json::parse(ReadFile(Save()));
  ASSERT_GT(before.at("money").get<float>() + static_cast<float>(before.at("wagonsLevels").size()), 1.f)
      << "the autoplayed half minute earned something";

  const RunResult won = RunGame(Arguments("--input " + Script("4 key i\n12 quit\n")));
  ASSERT_EQ(won.status, 0) << won.output;
  EXPECT_NE(won.output.find("level end: the field is cleared; collecting"), std::string::npos) << won.output;
  EXPECT_EQ(json::parse(ReadFile(Save())).at("restartLevel"), true);

  fs::remove(Data() / "analytics.jsonl");
  const RunResult next = RunGame(Arguments("--frames 100"));
  ASSERT_EQ(next.status, 0) << next.output;
  EXPECT_EQ(next.output.find(kFoundLine), std::string::npos) << "the won level is not replayed\n" << next.output;
  EXPECT_NE(ReadFile(Data() / "analytics.jsonl").find(R"(\"level_number\":\"1\")"), std::string::npos)
      << ReadFile(Data() / "analytics.jsonl");
  const json after = json::parse(ReadFile(Save()));
  EXPECT_EQ(after.at("restartLevel"), false);
  EXPECT_EQ(after.at("money"), 0);
  EXPECT_EQ(after.at("expands"), 0);
}

// Each trigger of the running game writes the save on the spot: the run is then killed without a
// chance to save at its end, and the save is there and loads.
TEST_F(SaveTest, PauseAndFocusLossSaveWhileTheRunGoesOn) {
  for (const char* trigger : {"pause", "focus-lost"}) {
    SCOPED_TRACE(trigger);
    fs::remove_all(Data());
    const std::string script = Script(std::string("5 ") + trigger + "\n");
    BackgroundRun run({"--headless", "--fixed-dt", "0.05", "--data-dir", Data().string(), "--input", script},
                      _dir / "out.txt");
    ASSERT_TRUE(WaitFor(Save())) << ReadFile(_dir / "out.txt");
    run.Stop(SIGKILL);
    const json save = json::parse(ReadFile(Save()));
    EXPECT_EQ(save.at("_saveVersion"), "0.211");
    EXPECT_EQ(save.at("resourcesLines").size(), 40u);
  }
}

TEST_F(SaveTest, InterruptAndTerminateSaveAsTheRunEnds) {
  for (int signal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(signal);
    fs::remove_all(Data());
    // A focus loss first shows the record exists; its save is then removed so that only the
    // signal's can bring it back.
    BackgroundRun run({"--headless", "--fixed-dt", "0.05", "--data-dir", Data().string(), "--input",
                       Script("5 focus-lost\n")},
                      _dir / "out.txt");
    ASSERT_TRUE(WaitFor(Save())) << ReadFile(_dir / "out.txt");
    fs::remove(Save());
    EXPECT_EQ(run.Stop(signal), 0) << ReadFile(_dir / "out.txt");
    ASSERT_TRUE(fs::exists(Save())) << ReadFile(_dir / "out.txt");
    EXPECT_EQ(json::parse(ReadFile(Save())).at("_saveVersion"), "0.211");
  }
}

}  // namespace
