#pragma once
// The player's vibration switch in front of the haptics service: while off, every preset is
// dropped before it reaches the device. The frame loop puts it between the game and the real
// service and provides both it (for the settings) and it as the IHaptics the game plays through.

#include "platform/services/IHaptics.h"

namespace engine {

class SwitchedHaptics final : public IHaptics {
 public:
  explicit SwitchedHaptics(IHaptics* device) : _device(device) {}

  void Play(HapticPreset preset) override {
    if (on && _device) _device->Play(preset);
  }

  bool on = true;

 private:
  IHaptics* _device;
};

}  // namespace engine
