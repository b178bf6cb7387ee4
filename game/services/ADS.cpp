#include "game/services/ADS.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "game/common/TrackGrowth.h"
#include "game/services/AnalyticsEvents.h"
#include "game/services/VideoAds.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/services/IAnalytics.h"
#include "platform/services/Reachability.h"

namespace game {

namespace {

constexpr float kAfterShowWait = 5.f;            // seconds the chance stays taken while the ad is on screen
constexpr int kMaxBackoffExponent = 6;           // load retries wait at most 2^6 = 64 seconds
constexpr const char* kAdType = "interstitial";  // the only kind of advertisement the game shows
constexpr const char* kUserId = "USER_ID";       // no per-player id is sent to the advertising service
constexpr const char* kTestIdfa = "YOUR_IDFA_HERE";  // no iOS test device: the service's placeholder
constexpr const char* kTestGaid = "YOUR_GAID_HERE";  // no Android test device: the service's placeholder

}  // namespace

ADS* ADS::instance = nullptr;

ADS::ADS(AdsConfig config)
    : adShowFrequency(config.adShowFrequency),
      sdkKey(std::move(config.sdkKey)),
      adUnitId(std::move(config.adUnitId)) {
  firstAdAfter = config.firstAdAfter;
}

void ADS::Awake() {
  scene().RegisterInstance(instance, this);
  // The countdown starts full, so no ad can show in the first adShowFrequency seconds.
  _timeToShowAd = adShowFrequency;
  _advertising = scene().Get<engine::IAdvertising>();
  _analytics = scene().Get<engine::IAnalytics>();
  _reachability = scene().Get<engine::Reachability>();
  if (!_advertising) {
    engine::Log::Error("ADS: no advertising service in this scene; advertisements are off");
    return;
  }
  // This must come first: InitializeInterstitialAds ends by requesting an ad, which needs the key
  // set and the SDK started.
  InitializeMaxSDK();
  InitializeInterstitialAds();
}

void ADS::Update() {
  _playTime += scene().time().deltaTime();
  if (!_isShowingAd) _timeToShowAd -= scene().time().deltaTime();
}

void ADS::OnEnable() {
  // Deactivating the object stops its routines; pick up what was cut short.
  if (_isShowingAd && !IsRunning(_adLoading)) _isShowingAd = false;
  // A retry owed from a failure that came while inactive, or whose wait was cut short, waits its
  // full back-off again: load failures never stop the loader.
  if (_retryOwed && !IsRunning(_retryLoading)) StartRetry();
}

void ADS::OnDestroy() {
  // The advertising service outlives the level: leave it no handler into this controller.
  if (!_advertising) return;
  // The slots were filled by event value, so index i pairs each handler with its own event.
  for (int i = 0; i < engine::kInterstitialEventCount; ++i)
    _advertising->RemoveInterstitialHandler(static_cast<engine::InterstitialEvent>(i), _handlers[i]);
}

std::optional<std::int32_t> ADS::TrackExpands() const {
  if (trackExpands) return trackExpands();
  // Looked up when read rather than every frame: a walk over every component of a full field is
  // not free, and only an offered chance reads the counter. Not kept, so a track that goes away
  // leaves nothing stale behind.
  if (const TrackGrowth* track = scene().FindFirst<TrackGrowth>()) return track->expands;
  return std::nullopt;
}

void ADS::TryShowAd(std::string placement) {
  if (!showAds || _timeToShowAd >= 0.f || _isShowingAd) return;
  if (!_advertising || !isActiveAndEnabled()) return;
  if (_playTime < firstAdAfter || !Is(tutorialCompleted, true) || Is(levelEnding, false)) return;
  const std::optional<std::int32_t> expands = TrackExpands();
  if (!expands || *expands < expandsNeedToShowAds) return;
  _isShowingAd = true;
  _adLoading = StartRoutine(AdLoading(std::move(placement)));
  _timeToShowAd = adShowFrequency;
}

void ADS::InitializeMaxSDK() {
  if (!_advertising) return;
  _advertising->SetSdkInitializedHandler([] {});
  _advertising->SetSdkKey(sdkKey);
  _advertising->SetAgeRestrictedUser(false);
  _advertising->SetUserId(kUserId);
  _advertising->InitializeSdk();
  _advertising->SetTestDeviceAdvertisingIds({kTestIdfa, kTestGaid});
}

void ADS::InitializeInterstitialAds() {
  using engine::InterstitialEvent;
  auto add = [this](InterstitialEvent event,
                    void (ADS::*handler)(const std::string&, const engine::AdInfo&)) {
    _handlers[static_cast<int>(event)] = _advertising->AddInterstitialHandler(
        event,
        [this, handler](const std::string& id, const engine::AdInfo& info) { (this->*handler)(id, info); });
  };
  add(InterstitialEvent::Loaded, &ADS::OnInterstitialLoadedEvent);
  add(InterstitialEvent::LoadFailed, &ADS::OnInterstitialLoadFailedEvent);
  add(InterstitialEvent::Displayed, &ADS::OnInterstitialDisplayedEvent);
  add(InterstitialEvent::Clicked, &ADS::OnInterstitialClickedEvent);
  add(InterstitialEvent::Hidden, &ADS::OnInterstitialHiddenEvent);
  add(InterstitialEvent::DisplayFailed, &ADS::OnInterstitialAdFailedToDisplayEvent);
  // Requested only after the handlers are attached, so the result of the first load is not missed.
  LoadInterstitial();
}

void ADS::LoadInterstitial() { _advertising->LoadInterstitial(adUnitId); }

engine::Routine ADS::AdLoading(std::string placement) {
  engine::Log::Info("Showing Add in 2 sec");
  auto delay = engine::WaitSeconds{adShowDelay};
  co_await delay;
  // Never over a running purchase or sale or an open menu: the advertisement waits for the next
  // quiet moment. The level's end is no moment for one.
  while (Is(busy, false) && !Is(levelEnding, false)) {
    auto frame = engine::NextFrame{};
    co_await frame;
  }
  if (Is(levelEnding, false)) {
    engine::Log::Info("ADS: chance dropped, the level is ending");
    _isShowingAd = false;
    _adLoading = {};
    co_return;
  }
  ShowAd(placement);
  auto afterShow = engine::WaitSeconds{kAfterShowWait};
  co_await afterShow;
  _isShowingAd = false;
  _adLoading = {};
}

void ADS::StartRetry() {
  const float seconds = static_cast<float>(1 << std::min(kMaxBackoffExponent, retryAttempt));
  _retryLoading = StartRoutine(RetryLoading(seconds));
}

engine::Routine ADS::RetryLoading(float seconds) {
  auto wait = engine::WaitSeconds{seconds};
  co_await wait;
  // Cleared first: the load may fail again and schedule the next retry.
  _retryLoading = {};
  _retryOwed = false;
  LoadInterstitial();
}

void ADS::ShowAd(const std::string& placement) {
  if (_advertising->IsInterstitialReady(adUnitId)) {
    engine::Log::Info("ADS: video_ads_available - success");
    AnalyticsEvents::VideoAdsStarted(_analytics, VideoADSInfoToJSON(placement, "success"),
                                     VideoADSInfoToJSON(placement, "start"));
    // The Hidden event brings no placement, so it is kept for that report, and set before the show
    // call so it is there whenever the event comes.
    _adsSavePlacement = placement;
    _advertising->ShowInterstitial(adUnitId);
  } else {
    engine::Log::Info("ADS: video_ads_available - load_faild");
    AnalyticsEvents::VideoAdsNotAvailable(_analytics, VideoADSInfoToJSON(placement, "load_faild"));
  }
}

std::string ADS::VideoADSInfoToJSON(const std::string& placement, const std::string& result) const {
  // With no reachability service, the report says there is no connection.
  const bool connection = _reachability && _reachability->IsReachable();
  return VideoAds(kAdType, placement, result, connection).ToJSON();
}

void ADS::OnInterstitialLoadedEvent(const std::string&, const engine::AdInfo&) {
  retryAttempt = 0;
  _retryOwed = false;
  StopRoutine(_retryLoading);
}

void ADS::OnInterstitialLoadFailedEvent(const std::string&, const engine::AdInfo&) {
  retryAttempt += 1;
  StopRoutine(_retryLoading);
  _retryOwed = true;  // until the retry asks for the load; OnEnable starts it if it cannot run now
  if (isActiveAndEnabled()) StartRetry();
}

void ADS::OnInterstitialDisplayedEvent(const std::string&, const engine::AdInfo&) {}

void ADS::OnInterstitialAdFailedToDisplayEvent(const std::string&, const engine::AdInfo&) {
  LoadInterstitial();
}

void ADS::OnInterstitialClickedEvent(const std::string&, const engine::AdInfo&) {}

void ADS::OnInterstitialHiddenEvent(const std::string&, const engine::AdInfo&) {
  engine::Log::Info("ADS: video_ads_watch - watched");
  AnalyticsEvents::VideoAdsWatch(_analytics, VideoADSInfoToJSON(_adsSavePlacement, "watched"));
  LoadInterstitial();
}

}  // namespace game
