#pragma once
// The six interstitial event lists of an advertising service, kept in one place so the desktop
// service and the test fake register, remove and raise handlers the same way. Owned by the
// service; raised by it when an interstitial changes state.

#include <array>
#include <cstddef>
#include <string>

#include "platform/core/Event.h"
#include "platform/services/IAdvertising.h"

namespace engine {

class InterstitialEvents {
 public:
  Subscription Add(InterstitialEvent event, InterstitialHandler handler);
  void Remove(InterstitialEvent event, Subscription& handle);
  void Raise(InterstitialEvent event, const std::string& adUnitId, const AdInfo& info);
  std::size_t Count(InterstitialEvent event) const;

 private:
  using List = Event<const std::string&, const AdInfo&>;
  List& Of(InterstitialEvent event) { return _lists[static_cast<std::size_t>(event)]; }

  std::array<List, kInterstitialEventCount> _lists;
};

}  // namespace engine
