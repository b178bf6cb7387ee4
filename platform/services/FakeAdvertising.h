#pragma once
// An advertising service for tests: it records every call in order, answers IsInterstitialReady
// from a flag the test sets, and raises each interstitial event only when the test asks, so a test
// can walk the advertisement controller through loads, failures and closes by hand.

#include <string>
#include <vector>

#include "platform/services/IAdvertising.h"
#include "platform/services/InterstitialEvents.h"

namespace engine {

class FakeAdvertising : public IAdvertising {
 public:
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

  // Raises `event` for the handlers registered now.
  void Raise(InterstitialEvent event, const std::string& adUnitId = {}, const AdInfo& info = {});
  std::size_t HandlerCount(InterstitialEvent event) const { return _events.Count(event); }
  // How many calls start with `prefix` (e.g. "LoadInterstitial").
  int CountCalls(const std::string& prefix) const;

  // Every call as "<method> <arguments>", e.g. "SetUserId USER_ID" or "AddInterstitialHandler hidden".
  std::vector<std::string> calls;
  bool ready = false;  // what IsInterstitialReady answers
  std::function<void()> initializedHandler;

 private:
  InterstitialEvents _events;
};

}  // namespace engine
