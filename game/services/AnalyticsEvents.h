#pragma once
// The catalogue of the game's analytics events: their names, their payloads and where each sender
// flushes the buffer. Every sender (persistence manager, level flow, upgrade menu, selling station,
// track, ADS) reports through these functions, handing in the scene's analytics service; a null
// service (a scene without analytics) is skipped. The class holds no state.

#include <cstdint>
#include <string>

#include "platform/services/IAnalytics.h"

namespace game {

class AnalyticsEvents {
 public:
  static constexpr const char* kLevelStart = "level_start";
  static constexpr const char* kLevelFinish = "level_finish";
  static constexpr const char* kUpgrade = "upgrade";
  static constexpr const char* kResourcesDrop = "resources_drop";
  static constexpr const char* kRoadExpand = "road_expand";
  static constexpr const char* kVideoAdsAvailable = "video_ads_available";
  static constexpr const char* kVideoAdsStarted = "video_ads_started";
  static constexpr const char* kVideoAdsWatch = "video_ads_watch";
  static constexpr const char* kProgress = "progress";

  // What the player has at one moment, for the `progress` snapshot.
  struct Progress {
    std::int32_t money = 0;         // whole coins, rounded down
    std::int32_t gold = 0;          // the second currency, rounded down
    std::int32_t hold = 0;          // parts in the hold
    std::int32_t holdCapacity = 0;  // the hold's capacity in parts
    std::string wagonLevels;        // each wagon's level, front to back, joined by commas ("3,2,1")
  };

  // {"level_number":"<level>"}: the level travels as a JSON string.
  static std::string LevelPayload(std::int32_t level);
  // The `upgrade` payload of the menu button at `menuIndex` (an UpgradeKinds kind); empty for any
  // other index.
  static std::string UpgradePayload(int menuIndex);

  // Report, then flush.
  static void LevelStart(engine::IAnalytics* analytics, std::int32_t level);
  static void LevelFinish(engine::IAnalytics* analytics, std::int32_t level);
  // Also writes "Send event : <payload>" to the log.
  static void Upgrade(engine::IAnalytics* analytics, int menuIndex);
  static void ResourcesDrop(engine::IAnalytics* analytics);
  // Flush first, then report: this event waits in the buffer until the next flush.
  static void RoadExpand(engine::IAnalytics* analytics, std::int32_t totalExpand,
                         const std::string& direction);
  // An interstitial was ready: both reports, then one flush.
  static void VideoAdsStarted(engine::IAnalytics* analytics, const std::string& availableJson,
                              const std::string& startedJson);
  // No interstitial was ready: the "load_faild" report alone, then a flush.
  static void VideoAdsNotAvailable(engine::IAnalytics* analytics, const std::string& availableJson);
  // The player closed the interstitial: report, then flush.
  static void VideoAdsWatch(engine::IAnalytics* analytics, const std::string& watchJson);
  // The periodic snapshot of the player's means: money, gold, hold, wagons and their levels, as a
  // parameter map in that order (the wagon count beside the levels). Report, then flush.
  static void ReportProgress(engine::IAnalytics* analytics, const Progress& progress);
};

}  // namespace game
