/*
 * Routes each call to the list of one event, using the enumerator's value as the array index. The
 * enumerators must therefore stay numbered from 0 and match kInterstitialEventCount;
 * DisplayFailed, the last, uses index 5.
 */
#include "platform/services/InterstitialEvents.h"

namespace engine {

Subscription InterstitialEvents::Add(InterstitialEvent event, InterstitialHandler handler) {
  return Of(event).Subscribe(std::move(handler));
}

// Pass the event the handler was added under, since only that list is consulted.
void InterstitialEvents::Remove(InterstitialEvent event, Subscription& handle) {
  Of(event).Unsubscribe(handle);
}

void InterstitialEvents::Raise(InterstitialEvent event, const std::string& adUnitId, const AdInfo& info) {
  Of(event).Raise(adUnitId, info);
}

std::size_t InterstitialEvents::Count(InterstitialEvent event) const {
  return _lists[static_cast<std::size_t>(event)].Count();
}

}  // namespace engine
