#pragma once
// The haptics service of the web build: each preset becomes a pattern for the browser's Vibration
// API (navigator.vibrate), and nothing happens where the browser has none (desktop browsers,
// Safari) or before the player has touched the page, when browsers refuse it. The frame loop owns
// it and provides it to the scene, as it does the desktop one.

#include "platform/services/IHaptics.h"

namespace engine {

class WebHaptics : public IHaptics {
 public:
  static constexpr int kLightMs = 10;     // a tap: as short as phones still feel
  static constexpr int kMediumMs = 25;    // a purchase: a firmer single pulse
  static constexpr int kFailurePulseMs = 40;  // a refusal: two pulses with a gap between
  static constexpr int kFailureGapMs = 60;

  void Play(HapticPreset preset) override;
};

}  // namespace engine
