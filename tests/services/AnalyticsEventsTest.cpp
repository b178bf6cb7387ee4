/*
 * Checks which calls AnalyticsEvents makes on the analytics service, in what order and with what
 * data, by handing it a recording fake. A test compares the fake's text trace, its structured
 * calls, or both. An event is either a name with a JSON text or a name with a typed parameter map,
 * and the position of the flush around it is part of what is pinned.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "game/services/AnalyticsEvents.h"
#include "platform/core/Log.h"
#include "platform/services/FakeAnalytics.h"

namespace {

using game::AnalyticsEvents;
using Lines = std::vector<std::string>;

TEST(AnalyticsEvents, LevelPayloadCarriesTheNumberAsAString) {
  // The level is sent as quoted text, and zero, a negative and the largest 32-bit value all pass
  // through without clamping.
  const std::vector<std::pair<std::int32_t, std::string>> cases = {
      {0, R"({"level_number":"0"})"},
      {3, R"({"level_number":"3"})"},
      {7, R"({"level_number":"7"})"},
      {-1, R"({"level_number":"-1"})"},
      {INT32_MAX, R"({"level_number":"2147483647"})"},
  };
  for (const auto& [level, payload] : cases)
    EXPECT_EQ(AnalyticsEvents::LevelPayload(level), payload) << level;
}

TEST(AnalyticsEvents, LevelStartAndFinishReportThenFlush) {
  engine::FakeAnalytics analytics;
  AnalyticsEvents::LevelFinish(&analytics, 7);
  AnalyticsEvents::LevelStart(&analytics, 8);
  EXPECT_EQ(analytics.Trace(), (Lines{R"(json level_finish {"level_number":"7"})", "flush",
                                      R"(json level_start {"level_number":"8"})", "flush"}));
}

TEST(AnalyticsEvents, UpgradePayloadFollowsTheMenuIndexAndIsLogged) {
  // Indexes 0 to 3 select a name; one past either end gives an empty payload, yet the event is
  // still logged, sent and flushed.
  const std::vector<std::pair<int, std::string>> cases = {
      {0, R"({"upgrade":"wagon_buy"})"},
      {1, R"({"upgrade":"wagons_merge"})"},
      {2, R"({"upgrade":"speed_upgrade"})"},
      {3, R"({"upgrade":"capacity_upgrade"})"},
      {4, ""},
      {-1, ""},
  };
  for (const auto& [index, payload] : cases) {
    engine::FakeAnalytics analytics;
    engine::LogCapture log;
    AnalyticsEvents::Upgrade(&analytics, index);
    EXPECT_EQ(log.lines(), Lines{"Send event : " + payload}) << index;
    EXPECT_EQ(analytics.Trace(), (Lines{"json upgrade " + payload, "flush"})) << index;
    // ASSERT ends the test on a wrong count, so the index below never reads past the recorded
    // calls.
    ASSERT_EQ(analytics.calls.size(), 2u);
    EXPECT_EQ(analytics.calls[0].json, payload) << index;
  }
}

TEST(AnalyticsEvents, ResourcesDropHasAnEmptyPayload) {
  engine::FakeAnalytics analytics;
  AnalyticsEvents::ResourcesDrop(&analytics);
  ASSERT_EQ(analytics.calls.size(), 2u);
  EXPECT_EQ(analytics.calls[0].kind, engine::FakeAnalytics::Call::Kind::Json);
  EXPECT_EQ(analytics.calls[0].name, "resources_drop");
  EXPECT_EQ(analytics.calls[0].json, "");
  EXPECT_EQ(analytics.calls[1].kind, engine::FakeAnalytics::Call::Kind::Flush);
}

TEST(AnalyticsEvents, RoadExpandFlushesBeforeItReportsAParameterMap) {
  engine::FakeAnalytics analytics;
  AnalyticsEvents::RoadExpand(&analytics, 5, "up");
  // With the flush first, the event itself is still queued when the call returns and leaves with a
  // later flush.
  EXPECT_EQ(analytics.Trace(), (Lines{"flush", "params road_expand total_expand=5 direction=up"}));
  const engine::AnalyticsParams expected = {{"total_expand", std::int32_t{5}},
                                            {"direction", std::string("up")}};
  EXPECT_EQ(analytics.calls[1].params, expected);  // the count is a number, the direction a text
}

TEST(AnalyticsEvents, AdvertisingEventsFlushOncePerStep) {
  engine::FakeAnalytics analytics;
  AnalyticsEvents::VideoAdsStarted(&analytics, "A", "S");
  AnalyticsEvents::VideoAdsNotAvailable(&analytics, "N");
  AnalyticsEvents::VideoAdsWatch(&analytics, "W");
  // VideoAdsStarted sends its two payloads as two events under one flush, so three calls give four
  // events and three flushes.
  EXPECT_EQ(analytics.Trace(),
            (Lines{"json video_ads_available A", "json video_ads_started S", "flush",
                   "json video_ads_available N", "flush", "json video_ads_watch W", "flush"}));
}

// The wagon count is derived from the levels, so the two never disagree in the log.
TEST(AnalyticsEvents, ProgressIsAParameterMapOfNumbersWithTheWagonLevelsAsText) {
  struct Case {
    std::string levels;
    std::int32_t wagons;
  };
  // The count is the number of comma-separated entries, repeats included: "10,10,9,1" gives 4.
  // Empty text must give 0, where counting commas and adding one would give 1.
  const Case cases[] = {{"", 0}, {"1", 1}, {"3,2,1", 3}, {"10,10,9,1", 4}};
  for (const Case& c : cases) {
    engine::FakeAnalytics analytics;
    AnalyticsEvents::ReportProgress(&analytics, {.money = 1234, .gold = 7, .hold = 12, .holdCapacity = 40,
                                                 .wagonLevels = c.levels});
    ASSERT_EQ(analytics.calls.size(), 2u) << c.levels;
    EXPECT_EQ(analytics.calls[0].name, "progress");
    // The four fixed numbers all differ, so a value stored under the wrong key fails the
    // comparison.
    const engine::AnalyticsParams expected = {
        {"money", std::int32_t{1234}}, {"gold", std::int32_t{7}},   {"hold", std::int32_t{12}},
        {"hold_capacity", std::int32_t{40}}, {"wagons", c.wagons}, {"wagon_levels", c.levels}};
    EXPECT_EQ(analytics.calls[0].params, expected) << c.levels;
    EXPECT_EQ(analytics.calls[1].kind, engine::FakeAnalytics::Call::Kind::Flush);
  }
}

TEST(AnalyticsEvents, ASceneWithoutAnalyticsIsSkipped) {
  engine::LogCapture log;
  AnalyticsEvents::LevelStart(nullptr, 1);
  AnalyticsEvents::RoadExpand(nullptr, 1, "up");
  AnalyticsEvents::Upgrade(nullptr, 2);
  AnalyticsEvents::VideoAdsStarted(nullptr, "A", "S");
  AnalyticsEvents::ReportProgress(nullptr, {});
  // Upgrade logs its line even with a null service, while the other four calls leave no line at
  // all.
  EXPECT_EQ(log.lines(), Lines{R"(Send event : {"upgrade":"speed_upgrade"})"});
}

}  // namespace
