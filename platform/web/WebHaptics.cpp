#include "platform/web/WebHaptics.h"

#include <emscripten.h>

namespace engine {
namespace {

// Every preset played is counted in Module.looplineHaptics (the page and the browser test read it).
// Browsers refuse navigator.vibrate until the player has touched or clicked the page, and log a
// warning for each call before that, so a run the player has not touched yet (an autoplayed start)
// only counts.
EM_JS(void, Vibrate, (int first, int gap, int second), {
  Module.looplineHaptics = (Module.looplineHaptics || 0) + 1;
  if (!navigator.vibrate) return;  // no Vibration API: nothing to play
  if (navigator.userActivation && !navigator.userActivation.hasBeenActive) return;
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
