/*
 * Turns a haptic preset into one navigator.vibrate call, with durations in milliseconds.
 */
#include "platform/web/WebHaptics.h"

#include <emscripten.h>

namespace engine {
namespace {

// A `second` of 0 plays `first` alone and ignores `gap`; otherwise the pattern is pulse, pause,
// pulse.
EM_JS(void, Vibrate, (int first, int gap, int second), {
  if (!navigator.vibrate) return;  // no Vibration API: nothing to play
  navigator.vibrate(second > 0 ? [first, gap, second] : first);
});

}  // namespace

void WebHaptics::Play(HapticPreset preset) {
  switch (preset) {
    case HapticPreset::Light: Vibrate(kLightMs, 0, 0); break;
    case HapticPreset::Medium: Vibrate(kMediumMs, 0, 0); break;
    case HapticPreset::Failure: Vibrate(kFailurePulseMs, kFailureGapMs, kFailurePulseMs); break;
  }
}

}  // namespace engine
