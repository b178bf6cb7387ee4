// Saves must survive the process being killed at any moment: a helper built from the game's save
// code writes save after save into one folder and is killed with SIGKILL at a random moment, many
// times over; after every kill the folder must load without a fault and hold the last save the
// helper finished or the one it was writing, whether the helper writes on its own thread or hands
// the writes to a background writer as the game does. LOOPLINE_KILL_RUNS sets the number of kills (10 by
// default; run it by hand with 100:
// LOOPLINE_KILL_RUNS=100 tests_persistence --gtest_filter='SaveKill*').

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <random>
#include <string>

#include "app/TempFolder.h"
#include "game/persistence/FileDataHandler.h"
#include "platform/core/Log.h"

namespace {

constexpr int kDefaultRuns = 10;  // kills per test run in the suite

struct Child {
  pid_t pid = -1;
  int output = -1;  // read end of its standard output
};

Child Start(const std::string& folder, bool background) {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return {};
  pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(pipeEnds[1], STDOUT_FILENO);
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    if (background)
      ::execl(LOOPLINE_SAVE_WRITER, LOOPLINE_SAVE_WRITER, folder.c_str(), "background",
              static_cast<char*>(nullptr));
    else
      ::execl(LOOPLINE_SAVE_WRITER, LOOPLINE_SAVE_WRITER, folder.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(pipeEnds[1]);
  return {pid, pipeEnds[0]};
}

// Reads what the helper printed until it has reported `wanted` more saves or closed its output;
// returns the last count seen (or `last` unchanged).
long ReadCounts(int fd, std::string& pending, long last, int wanted) {
  char buffer[4096];
  int seen = 0;
  while (wanted < 0 || seen < wanted) {
    ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got <= 0) break;
    pending.append(buffer, static_cast<std::size_t>(got));
    std::size_t end;
    while ((end = pending.find('\n')) != std::string::npos) {
      last = std::stol(pending.substr(0, end));
      pending.erase(0, end + 1);
      ++seen;
    }
  }
  return last;
}

TEST(SaveKill, AKilledSaveLeavesTheLastOrTheNextSaveLoadable) {
  const char* runsSetting = std::getenv("LOOPLINE_KILL_RUNS");
  const int runs = runsSetting ? std::atoi(runsSetting) : kDefaultRuns;
  std::mt19937 random(std::random_device{}());
  for (bool background : {false, true}) {
    SCOPED_TRACE(background ? "through a background writer" : "on the saving thread");
    TempFolder folder;
    game::FileDataHandler checker(folder.path().string(), "data", false, game::SaveShape{});

    long confirmed = 0;  // the last save a helper reported finished
    int passed = 0;
    int cutShort = 0;  // kills that landed inside a write and left its temporary file
    for (int run = 0; run < runs; ++run) {
      Child child = Start(folder.path().string(), background);
      ASSERT_GT(child.pid, 0);
      std::string pending;
      // Let it finish a save or two, time the next one, and kill it at a random moment within the
      // time of one save, so the kills spread over building the text, writing, flushing and renaming.
      confirmed = ReadCounts(child.output, pending, confirmed, 1 + static_cast<int>(random() % 2));
      auto before = std::chrono::steady_clock::now();
      confirmed = ReadCounts(child.output, pending, confirmed, 1);
      auto oneSave =
          std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - before);
      std::uniform_int_distribution<long> moment(0, std::max<long>(1, static_cast<long>(oneSave.count())));
      long delay = moment(random);
      timespec pause{delay / 1000000000L, delay % 1000000000L};
      ::nanosleep(&pause, nullptr);
      ::kill(child.pid, SIGKILL);
      int status = 0;
      ::waitpid(child.pid, &status, 0);
      confirmed = ReadCounts(child.output, pending, confirmed, -1);
      ::close(child.output);
      ASSERT_TRUE(WIFSIGNALED(status)) << "the helper ended by itself, status " << status;

      // Whatever the kill left, temporaries are named so that the start-time sweep finds them.
      for (const auto& name : folder.Names()) {
        if (name.find(".tmp-") != std::string::npos) ++cutShort;
        EXPECT_TRUE(name == "data" || name == "data.bak" ||
                    ((name.rfind("data.tmp-", 0) == 0 || name.rfind("data.bak.tmp-", 0) == 0) &&
                     name.size() == name.find(".tmp-") + 5 + 6))
            << name;
      }

      engine::LogCapture log;
      auto loaded = checker.Load();
      ASSERT_TRUE(loaded) << "run " << run;
      auto count = static_cast<long>(loaded->money);
      bool expected = count == confirmed || count == confirmed + 1;
      EXPECT_TRUE(expected) << "run " << run << ": loaded " << count << ", last finished " << confirmed;
      EXPECT_EQ(log.errors(), std::vector<std::string>{}) << "run " << run;
      EXPECT_EQ(folder.Names(), (std::vector<std::string>{"data", "data.bak"})) << "run " << run;
      if (expected && loaded && log.errors().empty()) ++passed;
      confirmed = count;
    }
    std::printf(
        "kill test: %d of %d kills left a loadable save holding the last or the next state; %d cut a write "
        "short\n",
        passed, runs, cutShort);
    EXPECT_EQ(passed, runs);
  }
}

}  // namespace
