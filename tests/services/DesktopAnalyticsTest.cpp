#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "support/OutputFolder.h"
#include "game/services/AnalyticsEvents.h"
#include "platform/core/Log.h"
#include "platform/services/DesktopAnalytics.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// A fresh folder per test, removed afterwards.
class DesktopAnalyticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder = test_support::ScratchFolder() / ("analytics_" + std::string(info->name()));
    fs::remove_all(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  std::string ReadText() const {
    std::ifstream in(folder / "analytics.jsonl", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void WriteText(const std::string& text) const {
    fs::create_directories(folder);
    std::ofstream(folder / "analytics.jsonl", std::ios::binary) << text;
  }
  std::string FilePath() const { return (folder / "analytics.jsonl").string(); }

  Lines ReadLines() const {
    Lines lines;
    std::ifstream in(folder / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  fs::path folder;
  double now = 0.0;
  engine::DesktopAnalytics::Clock clock = [this] { return now; };
};

TEST_F(DesktopAnalyticsTest, FlushWritesOneJsonLinePerEventStampedAtItsReport) {
  engine::DesktopAnalytics analytics(folder, clock);
  now = 1.5;
  analytics.Report("level_start", R"({"level_number":"3"})");
  now = 2.25;
  analytics.ReportParams("road_expand",
                         {{"total_expand", std::int32_t{5}}, {"direction", std::string("up")}});
  now = 3.0;
  analytics.Report("resources_drop", "");
  EXPECT_FALSE(fs::exists(folder / "analytics.jsonl"));  // nothing leaves before the flush

  analytics.Flush();
  EXPECT_EQ(ReadLines(),
            (Lines{
                R"({"time":1.5,"name":"level_start","json":"{\"level_number\":\"3\"}"})",
                R"({"time":2.25,"name":"road_expand","params":{"total_expand":5,"direction":"up"}})",
                R"({"time":3.0,"name":"resources_drop","json":""})",
            }));
  EXPECT_EQ(analytics.queuedCount(), 0u);
}

TEST_F(DesktopAnalyticsTest, TimesAreWrittenInWholeMilliseconds) {
  engine::DesktopAnalytics analytics(folder, clock);
  now = 1.0 / 3.0;
  analytics.Report("a", "");
  now = 61.23456;
  analytics.Report("b", "");
  analytics.Flush();
  EXPECT_EQ(ReadLines(),
            (Lines{R"({"time":0.333,"name":"a","json":""})", R"({"time":61.235,"name":"b","json":""})"}));
}

TEST_F(DesktopAnalyticsTest, LaterFlushesAppendAndShutdownWritesWhatIsStillQueued) {
  {
    engine::DesktopAnalytics earlierRun(folder, clock);
    earlierRun.Report("level_start", "1");
    earlierRun.Flush();
  }
  engine::DesktopAnalytics analytics(folder, clock);
  analytics.Report("level_finish", "2");
  analytics.Flush();
  game::AnalyticsEvents::RoadExpand(&analytics, 5, "up");  // waits for the next flush
  EXPECT_EQ(ReadLines().size(), 2u);
  analytics.Shutdown();
  EXPECT_EQ(ReadLines(),
            (Lines{
                R"({"time":0.0,"name":"level_start","json":"1"})",
                R"({"time":0.0,"name":"level_finish","json":"2"})",
                R"({"time":0.0,"name":"road_expand","params":{"total_expand":5,"direction":"up"}})",
            }));
}

TEST_F(DesktopAnalyticsTest, RoadExpandReachesTheFileWithTheNextFlushNotItsOwn) {
  engine::DesktopAnalytics analytics(folder, clock);
  game::AnalyticsEvents::RoadExpand(&analytics, 5, "up");
  EXPECT_FALSE(fs::exists(folder / "analytics.jsonl"));
  game::AnalyticsEvents::Upgrade(&analytics, 2);
  const Lines lines = ReadLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("road_expand"), std::string::npos);
  EXPECT_NE(lines[1].find("upgrade"), std::string::npos);
}

TEST_F(DesktopAnalyticsTest, PayloadTextIsEscapedAsAJsonString) {
  engine::DesktopAnalytics analytics(folder, clock);
  analytics.Report("odd", "line\nbreak \"quoted\" back\\slash");
  analytics.Flush();
  EXPECT_EQ(ReadLines(), Lines{R"({"time":0.0,"name":"odd","json":"line\nbreak \"quoted\" back\\slash"})"});
}

TEST_F(DesktopAnalyticsTest, AFailedWriteKeepsTheEventsQueued) {
  fs::create_directories(folder.parent_path());
  std::ofstream(folder.string()) << "a file where the folder should be";
  engine::DesktopAnalytics analytics(folder, clock);
  analytics.Report("level_start", "1");
  engine::LogCapture log;
  analytics.Flush();
  EXPECT_EQ(log.errors().size(), 1u);
  EXPECT_EQ(analytics.queuedCount(), 1u);
  fs::remove(folder);
  analytics.Flush();  // the folder can be made now
  EXPECT_EQ(analytics.queuedCount(), 0u);
  EXPECT_EQ(ReadLines().size(), 1u);
}

// Stands in for a full disk: lowers the largest file size this process may write to `bytes`, so a
// write past it stops short and the next one fails with "File too large" (SIGXFSZ is ignored
// meanwhile, as it would otherwise end the process). Lifted when it goes out of scope.
class FullDisk {
 public:
  explicit FullDisk(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &_saved);
    _previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = _saved;
    small.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &small);
  }
  ~FullDisk() { Lift(); }
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

  void Lift() {
    if (_lifted) return;
    _lifted = true;
    setrlimit(RLIMIT_FSIZE, &_saved);
    std::signal(SIGXFSZ, _previousHandler);
  }

 private:
  rlimit _saved{};
  void (*_previousHandler)(int) = SIG_DFL;
  bool _lifted = false;
};

// "1 event", "2 events": how the messages count.
std::string Events(std::size_t n) { return std::to_string(n) + (n == 1 ? " event" : " events"); }

const std::string kOld = R"({"time":0.0,"name":"earlier_run","json":""})" "\n";
const std::string kA = R"({"time":0.0,"name":"a","json":""})" "\n";
const std::string kB = R"({"time":0.0,"name":"b","json":""})" "\n";
const std::string kC = R"({"time":0.0,"name":"c","json":""})" "\n";

// Only whole lines reach the file: a write the disk cuts short is undone back to the last whole
// line, the events that did not fit stay queued, and once there is room again each is written
// once, with nothing broken or repeated before it.
TEST_F(DesktopAnalyticsTest, AFullDiskLeavesOnlyWholeLinesAndTheRestQueued) {
  struct Case {
    const char* name;
    std::size_t room;  // bytes the disk takes beyond the earlier run's line
    std::string fileWhileFull;
    std::size_t queuedWhileFull;
  };
  const Case cases[] = {
      {"no room", 0, kOld, 3},
      {"half a line", kA.size() / 2, kOld, 3},
      {"one line and a half", kA.size() + kB.size() / 2, kOld + kA, 2},
      {"two lines exactly", kA.size() + kB.size(), kOld + kA + kB, 1},
      {"room for all", 1000, kOld + kA + kB + kC, 0},
  };
  for (const Case& c : cases) {
    WriteText(kOld);
    engine::DesktopAnalytics analytics(folder, clock);
    engine::LogCapture log;
    {
      FullDisk disk(kOld.size() + c.room);
      analytics.Report("a", "");
      analytics.Report("b", "");
      analytics.Report("c", "");
      analytics.Flush();
      analytics.Flush();  // a second try on the still full disk changes nothing
    }
    EXPECT_EQ(ReadText(), c.fileWhileFull) << c.name;
    EXPECT_EQ(analytics.queuedCount(), c.queuedWhileFull) << c.name;
    const Lines expectedErrors =
        c.queuedWhileFull == 0
            ? Lines{}
            : Lines{"analytics: cannot write " + FilePath() + ": File too large; " +
                    Events(c.queuedWhileFull) + " kept for the next flush"};
    EXPECT_EQ(log.errors(), expectedErrors) << c.name << ": one line, not one per flush";

    analytics.Flush();  // room again
    EXPECT_EQ(ReadText(), kOld + kA + kB + kC) << c.name;
    EXPECT_EQ(analytics.queuedCount(), 0u) << c.name;
    fs::remove_all(folder);
  }
}

// What never reached the file is counted in one line at exit; while the disk is full the queue is
// bounded and gives up its oldest events first.
TEST_F(DesktopAnalyticsTest, ShutdownSaysHowManyEventsWereLost) {
  struct Case {
    const char* name;
    int reported;
    bool roomAtExit;
    std::string file;
    Lines errorsAtExit;
  };
  const std::string kD = R"({"time":0.0,"name":"d","json":""})" "\n";
  const std::string kE = R"({"time":0.0,"name":"e","json":""})" "\n";
  const std::string path = FilePath();
  const Case cases[] = {
      {"all written", 2, true, kOld + kA + kB, {}},
      {"disk full at exit", 2, false, kOld,
       {"analytics: 2 events lost at exit: 2 could not be written to " + path + " (File too large)"}},
      {"queue overflowed, disk full at exit", 5, false, kOld,
       {"analytics: 5 events lost at exit: 3 could not be written to " + path +
        " (File too large), 2 dropped from the full queue"}},
      {"queue overflowed, room at exit", 5, true, kOld + kC + kD + kE,
       {"analytics: 2 events lost at exit: 2 dropped from the full queue"}},
  };
  const char* names[] = {"a", "b", "c", "d", "e"};
  for (const Case& c : cases) {
    WriteText(kOld);
    engine::DesktopAnalytics analytics(folder, clock, 3);
    engine::LogCapture log;
    FullDisk disk(kOld.size());
    for (int i = 0; i < c.reported; ++i) {
      analytics.Report(names[i], "");
      analytics.Flush();
    }
    EXPECT_LE(analytics.queuedCount(), 3u) << c.name;
    if (c.roomAtExit) disk.Lift();
    log.Clear();
    analytics.Shutdown();
    disk.Lift();
    EXPECT_EQ(ReadText(), c.file) << c.name;
    EXPECT_EQ(log.errors(), c.errorsAtExit) << c.name;
    fs::remove_all(folder);
  }
}

TEST_F(DesktopAnalyticsTest, AFullQueueSaysOnceThatItDropsTheOldest) {
  WriteText(kOld);
  engine::DesktopAnalytics analytics(folder, clock, 2);
  engine::LogCapture log;
  for (const char* name : {"a", "b", "c", "d"}) analytics.Report(name, "");
  EXPECT_EQ(analytics.queuedCount(), 2u);
  EXPECT_EQ(log.errors(), Lines{"analytics: more than 2 events queued; dropping the oldest"});
}

// A line an earlier run left unfinished (it was killed mid-write) keeps its bytes, and the next
// event starts on a line of its own.
TEST_F(DesktopAnalyticsTest, ALineLeftUnfinishedByAnEarlierRunIsNotJoinedToTheNext) {
  WriteText(R"({"time":0.0,"name":"earl)");
  engine::DesktopAnalytics analytics(folder, clock);
  analytics.Report("a", "");
  analytics.Flush();
  EXPECT_EQ(ReadText(), std::string(R"({"time":0.0,"name":"earl)") + "\n" + kA);
}

// Something other than a file where the log should be is refused at once, without waiting on it
// (a FIFO with no reader would block an ordinary open) and without touching it; a symbolic link is
// not followed, wherever it points.
TEST_F(DesktopAnalyticsTest, WhatIsNotARegularFileIsRefusedAndTheEventsStayQueued) {
  const fs::path outside = folder.string() + "_outside";  // beside the data folder, not in it
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    std::string reason;
  };
  const Case cases[] = {
      {"folder", [](const fs::path& p) { fs::create_directory(p); }, "Is a directory"},
      {"FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "it is not a regular file"},
      {"link to a file outside",
       [&](const fs::path& p) {
         std::ofstream(outside / "victim.txt") << "keep me";
         fs::create_symlink(outside / "victim.txt", p);
       },
       "it is a symbolic link"},
      {"dangling link to outside", [&](const fs::path& p) { fs::create_symlink(outside / "new.txt", p); },
       "it is a symbolic link"},
      {"link to a file inside",
       [&](const fs::path& p) {
         std::ofstream(folder / "other.jsonl") << "";
         fs::create_symlink("other.jsonl", p);
       },
       "it is a symbolic link"},
  };
  for (const Case& c : cases) {
    fs::create_directories(folder);
    fs::create_directories(outside);
    c.make(folder / "analytics.jsonl");
    engine::DesktopAnalytics analytics(folder, clock);
    engine::LogCapture log;
    analytics.Report("a", "");
    analytics.Flush();
    EXPECT_EQ(log.errors(), Lines{"analytics: cannot write " + FilePath() + ": " + c.reason + "; 1 event kept for the next flush"})
        << c.name;
    EXPECT_EQ(analytics.queuedCount(), 1u) << c.name;
    EXPECT_FALSE(fs::exists(outside / "new.txt")) << c.name;
    if (fs::exists(outside / "victim.txt")) {
      std::ifstream in(outside / "victim.txt");
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep me") << c.name;
    }
    if (fs::exists(folder / "other.jsonl")) {
      EXPECT_EQ(fs::file_size(folder / "other.jsonl"), 0u) << c.name;
    }
    fs::remove_all(folder);
    fs::remove_all(outside);
  }
}

}  // namespace
