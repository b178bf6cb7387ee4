#pragma once
// The desktop haptics service: a desktop has no vibration motor, so it records every preset played
// and writes a log line for it ("haptics: light"). The frame loop owns it and provides it to the
// scene.

#include <vector>

#include "platform/services/IHaptics.h"

namespace engine {

class DesktopHaptics : public IHaptics {
 public:
  void Play(HapticPreset preset) override;

  const std::vector<HapticPreset>& played() const { return _played; }

 private:
  std::vector<HapticPreset> _played;
};

}  // namespace engine
