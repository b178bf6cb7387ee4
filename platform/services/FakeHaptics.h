#pragma once
// A haptics service for tests: it records every preset played, in order, without logging. Tests
// provide it to the scene and count what the game played.

#include <vector>

#include "platform/services/IHaptics.h"

namespace engine {

class FakeHaptics : public IHaptics {
 public:
  void Play(HapticPreset preset) override { played.push_back(preset); }
  int Count(HapticPreset preset) const;

  std::vector<HapticPreset> played;
};

}  // namespace engine
