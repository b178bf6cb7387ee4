#pragma once
// A short sound decoded whole from an Ogg Vorbis file (stb_vorbis): 16-bit samples, mono or
// interleaved stereo, at the file's rate. The audio service loads one per catalogue sound at start
// and hands the samples to a device buffer.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct OggClip {
  static constexpr std::uintmax_t kMaxFileBytes = 4u << 20;  // far above any sound of ours; keeps a stray file out

  int channels = 1;
  int rate = 44100;
  std::vector<std::int16_t> samples;  // frames × channels

  double seconds() const {
    return rate > 0 && channels > 0 ? static_cast<double>(samples.size()) / channels / rate : 0.0;
  }

  // Decodes `file`; nothing (and `reason` says why, for a one-line message) when it is missing,
  // too large, not Ogg Vorbis, damaged or empty.
  static std::optional<OggClip> Load(const std::filesystem::path& file, std::string& reason);
  static std::optional<OggClip> Decode(const std::string& bytes, std::string& reason);
};

}  // namespace engine
