/*
 * Stands in for an ad service by writing each command down as one line of text and doing nothing
 * else with it. Handlers go into a shared InterstitialEvents store, and they run only when Raise
 * is called, so loading or showing an ad triggers no event and leaves the ready flag alone.
 * CountCalls then searches the recorded lines by their opening text.
 */
#include "platform/services/FakeAdvertising.h"

#include <utility>

namespace engine {

void FakeAdvertising::SetSdkInitializedHandler(std::function<void()> handler) {
  calls.push_back("SetSdkInitializedHandler");
  // Kept but not run, not even by InitializeSdk; a test invokes the stored handler itself.
  initializedHandler = std::move(handler);
}

void FakeAdvertising::SetSdkKey(const std::string& sdkKey) { calls.push_back("SetSdkKey " + sdkKey); }

void FakeAdvertising::SetAgeRestrictedUser(bool restricted) {
  calls.push_back(std::string("SetAgeRestrictedUser ") + (restricted ? "true" : "false"));
}

void FakeAdvertising::SetUserId(const std::string& userId) { calls.push_back("SetUserId " + userId); }

void FakeAdvertising::InitializeSdk() { calls.push_back("InitializeSdk"); }

void FakeAdvertising::SetTestDeviceAdvertisingIds(const std::vector<std::string>& ids) {
  std::string line = "SetTestDeviceAdvertisingIds";
  for (const std::string& id : ids) line += " " + id;
  calls.push_back(line);
}

Subscription FakeAdvertising::AddInterstitialHandler(InterstitialEvent event, InterstitialHandler handler) {
  calls.push_back(std::string("AddInterstitialHandler ") + InterstitialEventName(event));
  return _events.Add(event, std::move(handler));
}

void FakeAdvertising::RemoveInterstitialHandler(InterstitialEvent event, Subscription& handle) {
  calls.push_back(std::string("RemoveInterstitialHandler ") + InterstitialEventName(event));
  _events.Remove(event, handle);
}

void FakeAdvertising::LoadInterstitial(const std::string& adUnitId) {
  calls.push_back("LoadInterstitial " + adUnitId);
}

// The ad unit is ignored, and the query leaves no line in calls.
bool FakeAdvertising::IsInterstitialReady(const std::string&) const { return ready; }

void FakeAdvertising::ShowInterstitial(const std::string& adUnitId) {
  calls.push_back("ShowInterstitial " + adUnitId);
}

void FakeAdvertising::Raise(InterstitialEvent event, const std::string& adUnitId, const AdInfo& info) {
  _events.Raise(event, adUnitId, info);
}

// Matches plain text at position 0 only, so "LoadInterstitial a" also counts a load of "ab", and
// an empty prefix counts every line.
int FakeAdvertising::CountCalls(const std::string& prefix) const {
  int count = 0;
  for (const std::string& call : calls)
    if (call.rfind(prefix, 0) == 0) ++count;
  return count;
}

}  // namespace engine
