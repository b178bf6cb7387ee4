#pragma once
// The advertising mediation service: account settings, start-up, and full-screen interstitials
// that are loaded, asked whether ready and shown for an ad unit, with an event for each step of an
// interstitial's life. The desktop build shows a local interstitial, tests drive a fake; the scene
// hands the one in use to the game through Scene::Provide.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Event.h"

namespace engine {

enum class InterstitialEvent { Loaded, LoadFailed, Displayed, Clicked, Hidden, DisplayFailed };
inline constexpr int kInterstitialEventCount = 6;  // the entries of InterstitialEvent

// What the service tells about an interstitial; the error fields are set for the two failures only.
struct AdInfo {
  std::string networkName;  // the network that filled the ad
  int errorCode = 0;
  std::string errorMessage;
};

using InterstitialHandler = std::function<void(const std::string& adUnitId, const AdInfo& info)>;

const char* InterstitialEventName(InterstitialEvent event);  // "loaded", "load failed", ...

class IAdvertising {
 public:
  virtual ~IAdvertising() = default;

  // Account and start-up. The key is a secret: implementations never log or show it.
  virtual void SetSdkInitializedHandler(std::function<void()> handler) = 0;
  virtual void SetSdkKey(const std::string& sdkKey) = 0;
  virtual void SetAgeRestrictedUser(bool restricted) = 0;
  virtual void SetUserId(const std::string& userId) = 0;
  virtual void InitializeSdk() = 0;
  virtual void SetTestDeviceAdvertisingIds(const std::vector<std::string>& ids) = 0;

  // Interstitial events; remove a handler before its owner goes away.
  virtual Subscription AddInterstitialHandler(InterstitialEvent event, InterstitialHandler handler) = 0;
  virtual void RemoveInterstitialHandler(InterstitialEvent event, Subscription& handle) = 0;

  // Interstitials of an ad unit. A load reports its result later through the events, never inside
  // the call; showing raises "displayed" (or "display failed") at once.
  virtual void LoadInterstitial(const std::string& adUnitId) = 0;
  virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
  virtual void ShowInterstitial(const std::string& adUnitId) = 0;
};

}  // namespace engine
