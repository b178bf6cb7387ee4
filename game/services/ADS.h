#pragma once
// The advertisement controller of a level: it decides when an advertisement chance offered by the
// game (a menu purchase, a completed sale) is taken, shows the loaded interstitial after a short
// delay, keeps an interstitial loading with a back-off after failures, and reports each step to
// analytics. One per scene, reachable through `instance`; it talks to the scene's advertising,
// analytics and reachability services and reads the track's growth counter. It paces them as a
// good casual game does: none before the tutorial is done or in the first minutes of play, and a
// taken chance waits until the player is between two things (no menu open, no purchase or sale
// running); one that comes while the level is ending is dropped.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "game/services/AdsConfig.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"
#include "platform/services/IAdvertising.h"

namespace engine {
class IAnalytics;
class Reachability;
}  // namespace engine

namespace game {

class ADS : public engine::Component {
 public:
  explicit ADS(AdsConfig config = {});

  static ADS* instance;

  // Reads the track's growth counter `expands`; the composition root hands it in. While empty,
  // the first active track in the scene is read instead, and with no track no chance is taken.
  std::function<std::int32_t()> trackExpands;
  bool showAds = true;
  float adShowFrequency = 60.f;           // seconds between two chances that are taken
  float adShowDelay = 2.f;                // seconds between taking a chance and showing
  std::int32_t expandsNeedToShowAds = 5;  // no advertisements before the track has grown this often
  float firstAdAfter = 0.f;               // seconds of play in the level before the first chance
  // What the composition root tells about the moment; an empty one never stands in the way.
  std::function<bool()> tutorialCompleted;  // false: no advertisement during the tutorial
  std::function<bool()> busy;               // the menu is open, a purchase or a sale is running: wait
  std::function<bool()> levelEnding;        // the collection countdown or the win panel: none at all
  std::string sdkKey;                     // secret: never logged
  std::string adUnitId;                   // secret: never logged
  std::int32_t retryAttempt = 0;          // consecutive load failures

  // Offers an advertisement chance; one that fails any rule is dropped without trace.
  void TryShowAd(std::string placement);
  // Hands the account settings to the advertising service and starts it.
  void InitializeMaxSDK();

  float timeToShowAd() const { return _timeToShowAd; }
  bool isShowingAd() const { return _isShowingAd; }

 protected:
  void Awake() override;
  void Update() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void InitializeInterstitialAds();
  void LoadInterstitial();
  engine::Routine AdLoading(std::string placement);
  void StartRetry();  // waits the back-off of `retryAttempt`, then loads
  engine::Routine RetryLoading(float seconds);
  void ShowAd(const std::string& placement);
  std::string VideoADSInfoToJSON(const std::string& placement, const std::string& result) const;
  // The handed-in reader's value, else the scene's track's; nothing when there is no track.
  std::optional<std::int32_t> TrackExpands() const;

  void OnInterstitialLoadedEvent(const std::string& adUnitId, const engine::AdInfo& info);
  void OnInterstitialLoadFailedEvent(const std::string& adUnitId, const engine::AdInfo& errorInfo);
  void OnInterstitialDisplayedEvent(const std::string& adUnitId, const engine::AdInfo& info);
  void OnInterstitialAdFailedToDisplayEvent(const std::string& adUnitId, const engine::AdInfo& errorInfo);
  void OnInterstitialClickedEvent(const std::string& adUnitId, const engine::AdInfo& info);
  void OnInterstitialHiddenEvent(const std::string& adUnitId, const engine::AdInfo& info);

  bool Is(const std::function<bool()>& test, bool otherwise) const { return test ? test() : otherwise; }

  float _timeToShowAd = 0.f;  // falls below zero and stays there until a chance is taken
  float _playTime = 0.f;      // seconds of the level played
  bool _isShowingAd = false;
  std::string _adsSavePlacement;

  engine::IAdvertising* _advertising = nullptr;
  engine::IAnalytics* _analytics = nullptr;
  engine::Reachability* _reachability = nullptr;
  std::array<engine::Subscription, engine::kInterstitialEventCount> _handlers{};
  engine::RoutineHandle _adLoading;
  engine::RoutineHandle _retryLoading;
  bool _retryOwed = false;  // a load failed and its retry has not asked for the next load yet
};

}  // namespace game
