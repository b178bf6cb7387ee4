/*
 * Gives each preset the fixed word used in log lines, or "unknown" for a value outside the
 * enumerators.
 */
#include "platform/services/IHaptics.h"

namespace engine {

const char* HapticPresetName(HapticPreset preset) {
  switch (preset) {
    case HapticPreset::Light: return "light";
    case HapticPreset::Medium: return "medium";
    case HapticPreset::Failure: return "failure";
  }
  return "unknown";
}

}  // namespace engine
