/*
 * Counts the recorded plays whose name matches exactly, whatever their volume or pitch.
 */
#include "platform/audio/FakeAudio.h"

#include <algorithm>

namespace engine {

int FakeAudio::Count(std::string_view sound) const {
  return static_cast<int>(std::count_if(played.begin(), played.end(), [&](const Played& p) { return p.sound == sound; }));
}

}  // namespace engine
