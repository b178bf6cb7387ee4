// The built-in player's personas through the real binary from an empty data folder: each makes its
// first purchase in time and keeps buying, the same seed plays the same game, and a player who
// continues a save made by a plain run (or by itself) never stalls at the tutorial's merge step.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "support/RunCommand.h"

namespace {

namespace fs = std::filesystem;

// Twenty frames a second keep the sanitizer build's runs short.
constexpr const char* kRun = " --headless --fixed-dt 0.05 --seed ";

struct Purchase {
  double seconds;
  std::string what;
};

// The "autoplay: purchase N at T s: what" lines, in order.
std::vector<Purchase> Purchases(const std::string& output) {
  std::vector<Purchase> found;
  const std::regex line(R"(autoplay: purchase \d+ at ([0-9.]+) s: (\w+))");
  for (auto it = std::sregex_iterator(output.begin(), output.end(), line); it != std::sregex_iterator(); ++it)
    found.push_back({std::stod((*it)[1].str()), (*it)[2].str()});
  return found;
}

std::string Tail(const std::string& output) { return output.substr(output.size() > 3000 ? output.size() - 3000 : 0); }

class PersonasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _dir = fs::temp_directory_path() / ("loopline-personas-e2e-" + std::to_string(::getpid()));
    fs::remove_all(_dir);
    fs::create_directories(_dir);
  }
  void TearDown() override { fs::remove_all(_dir); }

  test_support::RunResult Run(const std::string& arguments, const std::string& folder) const {
    return test_support::RunCommand(std::string(LOOPLINE_BINARY) + " " + arguments + " --data-dir " +
                                    (_dir / folder).string());
  }

  fs::path _dir;
};

TEST_F(PersonasTest, EachPersonaBuysEarlyAndKeepsBuyingThroughTheTutorial) {
  struct Case {
    const char* flag;
    double firstBy;      // seconds of play by which the first purchase is made
    std::size_t byFive;  // purchases in the first five minutes, at least
  };
  for (const Case& c : {Case{"--autoplay=holder", 90., 3}, Case{"--autoplay=casual", 60., 5},
                        Case{"--autoplay", 60., 8}}) {
    const std::string folder = std::string("run") + (c.flag + 10);
    const test_support::RunResult run = Run(std::string(c.flag) + kRun + "1 --seconds 300", folder);
    ASSERT_EQ(run.status, 0) << c.flag << "\n" << Tail(run.output);
    const std::vector<Purchase> purchases = Purchases(run.output);
    ASSERT_FALSE(purchases.empty()) << c.flag << "\n" << Tail(run.output);
    EXPECT_LE(purchases.front().seconds, c.firstBy) << c.flag;
    EXPECT_GE(purchases.size(), c.byFive) << c.flag << "\n" << Tail(run.output);
    EXPECT_NE(run.output.find("tutorial: completed"), std::string::npos) << c.flag;
  }
}

TEST_F(PersonasTest, TheSameSeedPlaysTheSameGame) {
  // The casual player draws its reaction times: from the run's seed, so a run repeats.
  const std::string arguments = std::string("--autoplay=casual") + kRun + "2 --seconds 120";
  const test_support::RunResult first = Run(arguments, "a");
  const test_support::RunResult second = Run(arguments, "b");
  ASSERT_EQ(first.status, 0) << Tail(first.output);
  ASSERT_EQ(second.status, 0) << Tail(second.output);
  std::vector<std::string> a, b;
  for (const Purchase& p : Purchases(first.output)) a.push_back(std::to_string(p.seconds) + p.what);
  for (const Purchase& p : Purchases(second.output)) b.push_back(std::to_string(p.seconds) + p.what);
  EXPECT_FALSE(a.empty());
  EXPECT_EQ(a, b);
}

TEST_F(PersonasTest, AnUnknownPersonaIsABadCommandLine) {
  const test_support::RunResult run = Run("--headless --frames 1 --autoplay=sleepy", "bad");
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.output.find("--autoplay needs a player: expert, casual or holder, got 'sleepy'"), std::string::npos)
      << run.output;
}

TEST_F(PersonasTest, ContinuingASavedTutorialNeverStalls) {
  // A save made by a plain run (the tutorial at its start, a wagon and some money) and one made by
  // the player itself part way through; each continued game keeps buying to the end.
  struct Case {
    const char* first;
    const char* seed;
  };
  for (const Case& c : {Case{"--headless --frames 600 --seed ", "1"}, Case{"--headless --frames 600 --seed ", "3"},
                        Case{"--headless --autoplay --frames 600 --seed ", "5"}}) {
    const std::string folder = std::string("save") + c.seed;
    ASSERT_EQ(Run(std::string(c.first) + c.seed, folder).status, 0);
    const test_support::RunResult run = Run(std::string("--autoplay") + kRun + c.seed + " --seconds 300", folder);
    ASSERT_EQ(run.status, 0) << Tail(run.output);
    const std::vector<Purchase> purchases = Purchases(run.output);
    ASSERT_GE(purchases.size(), 8u) << c.first << c.seed << "\n" << Tail(run.output);
    EXPECT_GE(purchases.back().seconds, 200.) << "still buying late in the run\n" << Tail(run.output);
    EXPECT_NE(run.output.find("tutorial: completed"), std::string::npos);
  }
}

}  // namespace
