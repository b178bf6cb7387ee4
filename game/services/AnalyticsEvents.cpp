/*
 * Builds the game's analytics payloads and hands them to whichever service the caller passes in.
 * Events that need one report and an immediate flush share a single helper, which also skips a
 * null service; the senders with another order, several reports or a parameter list test for null
 * themselves. Payloads are either JSON text joined by hand or named parameters. Nothing is kept
 * between calls.
 */
#include "game/services/AnalyticsEvents.h"

#include <algorithm>

#include "game/common/UpgradeKinds.h"
#include "platform/core/Log.h"

namespace game {

namespace {

void ReportAndFlush(engine::IAnalytics* analytics, const char* name, const std::string& json) {
  if (!analytics) return;
  analytics->Report(name, json);
  analytics->Flush();
}

}  // namespace

std::string AnalyticsEvents::LevelPayload(std::int32_t level) {
  return "{\"level_number\":\"" + std::to_string(level) + "\"}";
}

std::string AnalyticsEvents::UpgradePayload(int menuIndex) {
  const std::string name = UpgradeKinds::Of(menuIndex).analytics;
  // The name is inserted without escaping, so it must hold no quotes or backslashes.
  return name.empty() ? "" : "{\"upgrade\":\"" + name + "\"}";
}

void AnalyticsEvents::LevelStart(engine::IAnalytics* analytics, std::int32_t level) {
  ReportAndFlush(analytics, kLevelStart, LevelPayload(level));
}

void AnalyticsEvents::LevelFinish(engine::IAnalytics* analytics, std::int32_t level) {
  ReportAndFlush(analytics, kLevelFinish, LevelPayload(level));
}

void AnalyticsEvents::Upgrade(engine::IAnalytics* analytics, int menuIndex) {
  const std::string payload = UpgradePayload(menuIndex);
  // The null test sits in the helper, so this line is logged even in a scene without analytics.
  engine::Log::Info("Send event : " + payload);
  ReportAndFlush(analytics, kUpgrade, payload);
}

void AnalyticsEvents::ResourcesDrop(engine::IAnalytics* analytics) {
  ReportAndFlush(analytics, kResourcesDrop, "");
}

void AnalyticsEvents::RoadExpand(engine::IAnalytics* analytics, std::int32_t totalExpand,
                                 const std::string& direction) {
  if (!analytics) return;
  // Sends what earlier events left in the buffer; the report below is then the first to wait in
  // it.
  analytics->Flush();
  analytics->ReportParams(kRoadExpand, {{"total_expand", totalExpand}, {"direction", direction}});
}

void AnalyticsEvents::VideoAdsStarted(engine::IAnalytics* analytics, const std::string& availableJson,
                                      const std::string& startedJson) {
  if (!analytics) return;
  analytics->Report(kVideoAdsAvailable, availableJson);
  analytics->Report(kVideoAdsStarted, startedJson);
  analytics->Flush();
}

void AnalyticsEvents::VideoAdsNotAvailable(engine::IAnalytics* analytics, const std::string& availableJson) {
  ReportAndFlush(analytics, kVideoAdsAvailable, availableJson);
}

void AnalyticsEvents::VideoAdsWatch(engine::IAnalytics* analytics, const std::string& watchJson) {
  ReportAndFlush(analytics, kVideoAdsWatch, watchJson);
}

void AnalyticsEvents::ReportProgress(engine::IAnalytics* analytics, const Progress& progress) {
  if (!analytics) return;
  // Wagons are counted by their separators: "3,2,1" has two commas, so 1 + 2 = 3. An empty list
  // also has no comma and would count as one wagon, hence its own case.
  const auto wagons = progress.wagonLevels.empty()
                          ? 0
                          : 1 + static_cast<std::int32_t>(std::count(progress.wagonLevels.begin(), progress.wagonLevels.end(), ','));
  analytics->ReportParams(kProgress, {{"money", progress.money},
                                      {"gold", progress.gold},
                                      {"hold", progress.hold},
                                      {"hold_capacity", progress.holdCapacity},
                                      {"wagons", wagons},
                                      {"wagon_levels", progress.wagonLevels}});
  analytics->Flush();
}

}  // namespace game
