/*
 * Turns an interstitial event into fixed text. FakeAdvertising puts these words into its recorded
 * lines, so rewording one changes what tests compare; a value outside the enumerators gives
 * "unknown".
 */
#include "platform/services/IAdvertising.h"

namespace engine {

const char* InterstitialEventName(InterstitialEvent event) {
  switch (event) {
    case InterstitialEvent::Loaded: return "loaded";
    case InterstitialEvent::LoadFailed: return "load failed";
    case InterstitialEvent::Displayed: return "displayed";
    case InterstitialEvent::Clicked: return "clicked";
    case InterstitialEvent::Hidden: return "hidden";
    case InterstitialEvent::DisplayFailed: return "display failed";
  }
  return "unknown";
}

}  // namespace engine
