/*
 * Reads a whole file into memory and decodes it chunk by chunk into one sample list. Load only
 * fetches the bytes; Decode checks the format, collects the samples and closes the decoder on each
 * way out once it is open.
 */
#include "platform/audio/OggClip.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include "platform/audio/OggFile.h"

namespace engine {

std::optional<OggClip> OggClip::Load(const std::filesystem::path& file, std::string& reason) {
  std::string bytes;
  if (!OggFile::ReadBytes(file, bytes, reason)) return std::nullopt;
  return Decode(bytes, reason);
}

std::optional<OggClip> OggClip::Decode(const std::string& bytes, std::string& reason) {
  int error = 0;
  stb_vorbis* decoder = stb_vorbis_open_memory(OggFile::Data(bytes), static_cast<int>(bytes.size()), &error, nullptr);
  if (!decoder) {
    reason = "it is not an Ogg Vorbis file, or its headers are damaged";
    return std::nullopt;
  }
  const stb_vorbis_info info = stb_vorbis_get_info(decoder);
  OggClip clip;
  clip.channels = info.channels;
  clip.rate = static_cast<int>(info.sample_rate);
  if (clip.channels < 1 || clip.channels > 2 || clip.rate < 8000 || clip.rate > 96000) {
    stb_vorbis_close(decoder);
    reason = "it must be mono or stereo at 8 to 96 kHz";
    return std::nullopt;
  }
  constexpr int kChunk = 4096;  // frames decoded per call
  // Sized for stereo, the most that the channel check above lets through.
  std::int16_t chunk[kChunk * 2];
  const std::size_t limit = static_cast<std::size_t>(clip.rate) * 60 * clip.channels;  // a minute: a sound, not a track
  for (;;) {
    // The last argument counts values while the result counts frames: 4096 stereo frames need 8192
    // values.
    const int frames = stb_vorbis_get_samples_short_interleaved(decoder, clip.channels, chunk, kChunk * clip.channels);
    if (frames <= 0) break;
    clip.samples.insert(clip.samples.end(), chunk, chunk + frames * clip.channels);
    // A longer sound is cut rather than refused, and may keep up to one chunk past the limit.
    if (clip.samples.size() > limit) break;
  }
  stb_vorbis_close(decoder);
  if (clip.samples.empty()) {
    reason = "it holds no sound, or its first page is damaged";
    return std::nullopt;
  }
  return clip;
}

}  // namespace engine
