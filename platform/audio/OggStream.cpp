/*
 * Holds a file's bytes in memory and decodes them on demand. Open returns a stream only after a
 * trial read has produced sound, then rewinds, so the caller's first Read starts at the top.
 */
#include "platform/audio/OggStream.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include "platform/audio/OggFile.h"

namespace engine {

OggStream::~OggStream() {
  // The decoder reads straight from _bytes, so it is closed here, before that member is destroyed.
  if (_decoder) stb_vorbis_close(_decoder);
}

std::unique_ptr<OggStream> OggStream::Open(const std::filesystem::path& file, std::string& reason) {
  std::unique_ptr<OggStream> stream(new OggStream());
  if (!OggFile::ReadBytes(file, stream->_bytes, reason)) return nullptr;
  int error = 0;
  stream->_decoder =
      stb_vorbis_open_memory(OggFile::Data(stream->_bytes), static_cast<int>(stream->_bytes.size()), &error, nullptr);
  if (!stream->_decoder) {
    reason = "it is not an Ogg Vorbis file, or its headers are damaged";
    return nullptr;
  }
  const stb_vorbis_info info = stb_vorbis_get_info(stream->_decoder);
  stream->_channels = info.channels;
  stream->_rate = static_cast<int>(info.sample_rate);
  if (stream->_channels < 1 || stream->_channels > 2 || stream->_rate < 8000 || stream->_rate > 96000) {
    reason = "it must be mono or stereo at 8 to 96 kHz";
    return nullptr;
  }
  std::int16_t probe[64];
  // Either layout asks for 64 values: 64 mono frames or 32 stereo ones.
  if (stream->Read(probe, 64 / stream->_channels) == 0) {
    reason = "it holds no sound, or its first page is damaged";
    return nullptr;
  }
  stb_vorbis_seek_start(stream->_decoder);
  return stream;
}

int OggStream::Read(std::int16_t* samples, int frames) {
  int written = 0;
  bool restarted = false;  // a file that yields nothing right after a restart is damaged: stop
  while (written < frames) {
    // With 3000 frames left and 8192 wanted, this gives 3000, then 0; after the seek the other
    // 5192 come from the top.
    const int got = stb_vorbis_get_samples_short_interleaved(_decoder, _channels, samples + written * _channels,
                                                             (frames - written) * _channels);
    if (got > 0) {
      written += got;
      restarted = false;
      continue;
    }
    if (restarted || !stb_vorbis_seek_start(_decoder)) break;
    restarted = true;
  }
  return written;
}

}  // namespace engine
