/*
 * Appends each preset to a list that is never trimmed, then logs its name.
 */
#include "platform/services/DesktopHaptics.h"

#include "platform/core/Log.h"

namespace engine {

void DesktopHaptics::Play(HapticPreset preset) {
  _played.push_back(preset);
  Log::Infof("haptics: {}", HapticPresetName(preset));
}

}  // namespace engine
