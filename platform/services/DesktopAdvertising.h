#pragma once
// The desktop (and web) advertising service: a local stand-in for a mediation SDK. These builds
// have no ad network, so by default every load fails with "no fill" and no interstitial is ever
// ready. With `simulate` (--simulate-ads) an interstitial loads after a settable delay (failing at
// a settable rate drawn from its own seeded generator), and showing one raises "displayed" and
// asks the interface to open its full-screen panel through onShowRequested; a shown interstitial
// counts down its skip timer (onCountdown) and closes itself when it ends, and the panel's close
// button calls CloseInterstitial() too; either raises "hidden". The frame loop owns it, provides
// it to the scene, ticks it, and pauses the game while an interstitial is on screen.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Random.h"
#include "platform/services/IAdvertising.h"
#include "platform/services/InterstitialEvents.h"

namespace engine {

class DesktopAdvertising : public IAdvertising {
 public:
  struct Settings {
    float loadDelay = 1.f;       // seconds of game time from a load request to its result
    float failureRate = 0.f;     // share of loads that fail, 0..1
    std::uint64_t seed = 1;      // seeds the failure draws, so runs with a fixed seed repeat
    float autoCloseDelay = 5.f;  // the skip timer: a shown interstitial closes itself after this long; <= 0 never
    bool simulate = false;       // false: no ad network, no load ever fills
  };

  static constexpr int kNoFillError = 204;         // the usual "no fill" code of mediation services
  static constexpr int kNotReadyError = -24;       // show asked for an ad unit with no loaded interstitial
  static constexpr int kNotInitializedError = -1;  // load asked before the service was started with a key

  DesktopAdvertising();
  explicit DesktopAdvertising(Settings settings);

  void SetSdkInitializedHandler(std::function<void()> handler) override;
  void SetSdkKey(const std::string& sdkKey) override;
  void SetAgeRestrictedUser(bool restricted) override;
  void SetUserId(const std::string& userId) override;
  void InitializeSdk() override;
  void SetTestDeviceAdvertisingIds(const std::vector<std::string>& ids) override;

  Subscription AddInterstitialHandler(InterstitialEvent event, InterstitialHandler handler) override;
  void RemoveInterstitialHandler(InterstitialEvent event, Subscription& handle) override;

  void LoadInterstitial(const std::string& adUnitId) override;
  bool IsInterstitialReady(const std::string& adUnitId) const override;
  void ShowInterstitial(const std::string& adUnitId) override;

  // Advances loads and the skip timer of the interstitial on screen by `deltaTime` seconds.
  void Tick(float deltaTime);
  // The panel's close button: raises "hidden" for the interstitial on screen.
  void CloseInterstitial();
  // The panel's body was tapped: raises "clicked".
  void ClickInterstitial();

  void SetLoadDelay(float seconds) { _settings.loadDelay = seconds; }
  void SetFailureRate(float rate) { _settings.failureRate = rate; }
  bool initialized() const { return _initialized; }
  bool isShowing() const { return !_showing.empty(); }

  Event<> onShowRequested;  // the interface opens its interstitial panel
  Event<int> onCountdown;   // whole seconds left of the skip timer, at the show and at each change

 private:
  enum class State { Idle, Loading, Ready, Showing };
  struct Unit {
    State state = State::Idle;
    float remaining = 0.f;  // seconds until the load result, while loading
  };
  struct Pending {
    InterstitialEvent event;
    std::string adUnitId;
    AdInfo info;
  };

  void Raise(const Pending& pending);

  Settings _settings;
  Random _random;
  InterstitialEvents _events;
  std::function<void()> _initializedHandler;
  std::map<std::string, Unit> _units;
  std::string _sdkKey;
  std::string _showing;  // ad unit on screen, empty when none
  float _showingFor = 0.f;
  int _secondsLeft = 0;  // last value raised through onCountdown
  bool _initialized = false;
};

}  // namespace engine
