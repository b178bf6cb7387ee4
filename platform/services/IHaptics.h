#pragma once
// The haptics service: plays one of the preset impulses the game uses (a light impact when a tool
// strikes, a medium impact on a purchase, the failure pattern when one is refused). The desktop
// build records and logs them, tests record them; the scene hands the one in use to the game
// through Scene::Provide.

namespace engine {

enum class HapticPreset { Light, Medium, Failure };

const char* HapticPresetName(HapticPreset preset);  // "light", "medium", "failure"

class IHaptics {
 public:
  virtual ~IHaptics() = default;
  // Plays the preset; devices without impact haptics fall back to a plain vibration.
  virtual void Play(HapticPreset preset) = 0;
};

}  // namespace engine
