/*
 * Counts recorded plays of one preset, giving 0 when none match.
 */
#include "platform/services/FakeHaptics.h"

#include <algorithm>

namespace engine {

int FakeHaptics::Count(HapticPreset preset) const {
  return static_cast<int>(std::count(played.begin(), played.end(), preset));
}

}  // namespace engine
