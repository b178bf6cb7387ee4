#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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
    folder = fs::temp_directory_path() / ("loopline_analytics_" + std::string(info->name()));
    fs::remove_all(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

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

}  // namespace
