/*
 * Plays the part of an ad service without a network, moving each ad unit from idle through
 * loading, ready and showing back to idle. LoadInterstitial() starts a timer, Tick() counts it
 * down and raises the result, ShowInterstitial() takes a ready unit, and CloseInterstitial() ends
 * it, called from outside or by Tick() after the auto-close delay. Time passes only in Tick(), so
 * without it no load finishes. At most one ad shows at a time, tracked in _showing.
 */
#include "platform/services/DesktopAdvertising.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/Log.h"

namespace engine {

namespace {

constexpr const char* kNetworkName = "desktop";  // reported as the network that filled each ad

}  // namespace

DesktopAdvertising::DesktopAdvertising() : DesktopAdvertising(Settings{}) {}

// The random numbers that decide failed loads start from the given seed, so the same seed and the
// same calls give the same outcomes.
DesktopAdvertising::DesktopAdvertising(Settings settings) : _settings(settings), _random(settings.seed) {}

void DesktopAdvertising::SetSdkInitializedHandler(std::function<void()> handler) {
  _initializedHandler = std::move(handler);
}

void DesktopAdvertising::SetSdkKey(const std::string& sdkKey) { _sdkKey = sdkKey; }

void DesktopAdvertising::SetAgeRestrictedUser(bool) {}

void DesktopAdvertising::SetUserId(const std::string&) {}

// Needs SetSdkKey() first: without a key it returns with _initialized unchanged and does not call
// the handler. A repeated call skips the log line but calls the handler again.
void DesktopAdvertising::InitializeSdk() {
  if (_sdkKey.empty()) {
    Log::Error("ads: no SDK key set; interstitials will not load");
    return;
  }
  if (!_initialized)
    Log::Info(_settings.simulate ? "ads: simulated interstitials ready to load"
                                 : "ads: no ad network in this build; no interstitial will be available");
  _initialized = true;
  if (_initializedHandler) _initializedHandler();
}

void DesktopAdvertising::SetTestDeviceAdvertisingIds(const std::vector<std::string>&) {}

Subscription DesktopAdvertising::AddInterstitialHandler(InterstitialEvent event,
                                                        InterstitialHandler handler) {
  return _events.Add(event, std::move(handler));
}

void DesktopAdvertising::RemoveInterstitialHandler(InterstitialEvent event, Subscription& handle) {
  _events.Remove(event, handle);
}

// Accepted even before InitializeSdk(); the failure then arrives from Tick(). A call for a unit
// that is loading, ready or showing is ignored without an event. The result never comes from
// inside this call, even with no delay.
void DesktopAdvertising::LoadInterstitial(const std::string& adUnitId) {
  Unit& unit = _units[adUnitId];
  if (unit.state != State::Idle) return;  // one load per ad unit at a time, as mediation services do
  unit.state = State::Loading;
  unit.remaining = _settings.loadDelay;
}

bool DesktopAdvertising::IsInterstitialReady(const std::string& adUnitId) const {
  // Uses find and not [], so asking about an unknown unit does not create an entry.
  auto it = _units.find(adUnitId);
  return it != _units.end() && it->second.state == State::Ready;
}

void DesktopAdvertising::ShowInterstitial(const std::string& adUnitId) {
  auto it = _units.find(adUnitId);
  // A refused show leaves the unit's state alone, so an ad that was ready while another one was
  // showing can still be shown later.
  if (it == _units.end() || it->second.state != State::Ready || isShowing()) {
    Raise(Pending{InterstitialEvent::DisplayFailed, adUnitId,
                  AdInfo{kNetworkName, kNotReadyError, "not ready"}});
    return;
  }
  // State is updated before the events go out, so a handler that asks already finds this ad
  // showing.
  it->second.state = State::Showing;
  _showing = adUnitId;
  _showingFor = 0.f;
  Log::Info("ads: showing an interstitial");
  Raise(Pending{InterstitialEvent::Displayed, adUnitId, AdInfo{kNetworkName, 0, {}}});
  onShowRequested.Raise();
  if (_settings.autoCloseDelay > 0.f) {
    // Rounded up to whole seconds: a delay of 2.5 starts the countdown at 3. With a delay of zero
    // or less there is no countdown, and the ad stays until CloseInterstitial() is called.
    _secondsLeft = static_cast<int>(std::ceil(_settings.autoCloseDelay));
    onCountdown.Raise(_secondsLeft);
  }
}

void DesktopAdvertising::Tick(float deltaTime) {
  // Results are gathered first and raised afterwards, so handlers may load again safely.
  std::vector<Pending> results;
  for (auto& [adUnitId, unit] : _units) {
    if (unit.state != State::Loading) continue;
    unit.remaining -= deltaTime;
    if (unit.remaining > 0.f) continue;
    // Back to idle before the outcome is known, so a failed unit can be loaded again from its own
    // failure handler.
    unit.state = State::Idle;
    if (!_initialized) {
      results.push_back(Pending{InterstitialEvent::LoadFailed, adUnitId,
                                AdInfo{kNetworkName, kNotInitializedError, "not initialized"}});
    } else if (!_settings.simulate || _settings.failureRate >= 1.f || _random.Value() < _settings.failureRate) {
      results.push_back(
          Pending{InterstitialEvent::LoadFailed, adUnitId, AdInfo{kNetworkName, kNoFillError, "no fill"}});
    } else {
      unit.state = State::Ready;
      results.push_back(Pending{InterstitialEvent::Loaded, adUnitId, AdInfo{kNetworkName, 0, {}}});
    }
  }
  // Raised outside the loop over _units, because a handler that loads a new unit adds an entry to
  // that map.
  for (const Pending& result : results) Raise(result);

  if (isShowing() && _settings.autoCloseDelay > 0.f) {
    _showingFor += deltaTime;
    // With a delay of 3, half a second in gives ceil(2.4999) = 3 and no event; one second in gives
    // ceil(1.9999) = 2, which is raised. The small margin stops a rounding error from holding a
    // number for one tick too long.
    const int left = std::max(0, static_cast<int>(std::ceil(_settings.autoCloseDelay - _showingFor - 1e-4f)));
    if (left != _secondsLeft) {
      _secondsLeft = left;
      onCountdown.Raise(left);
    }
    if (_showingFor >= _settings.autoCloseDelay - 1e-4f) CloseInterstitial();
  }
}

// Does nothing when no ad is showing. _showing is emptied and the unit set to idle before Hidden
// is raised, so a handler can load the next ad at once.
void DesktopAdvertising::CloseInterstitial() {
  if (!isShowing()) return;
  const std::string adUnitId = std::exchange(_showing, {});
  _units[adUnitId].state = State::Idle;
  Log::Info("ads: interstitial closed");
  Raise(Pending{InterstitialEvent::Hidden, adUnitId, AdInfo{kNetworkName, 0, {}}});
}

// Reports the click and leaves the ad showing; a click with no ad on screen raises nothing.
void DesktopAdvertising::ClickInterstitial() {
  if (isShowing()) Raise(Pending{InterstitialEvent::Clicked, _showing, AdInfo{kNetworkName, 0, {}}});
}

void DesktopAdvertising::Raise(const Pending& pending) {
  _events.Raise(pending.event, pending.adUnitId, pending.info);
}

}  // namespace engine
