#pragma once
// An Ogg Vorbis file decoded a piece at a time (stb_vorbis), for music: it keeps the file's bytes
// and a decoder over them, and Read fills a buffer with the next samples, starting again from the
// top at the end, so a track loops without ever being decoded whole.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

struct stb_vorbis;

namespace engine {

class OggStream {
 public:
  ~OggStream();
  OggStream(const OggStream&) = delete;
  OggStream& operator=(const OggStream&) = delete;

  // Opens `file`; null (and `reason`) when it is missing, too large, not Ogg Vorbis or damaged.
  static std::unique_ptr<OggStream> Open(const std::filesystem::path& file, std::string& reason);

  int channels() const { return _channels; }
  int rate() const { return _rate; }
  // Fills `samples` with `frames` frames (frames × channels values), looping at the end; returns
  // the frames written, fewer only when the file turns out to be damaged further in.
  int Read(std::int16_t* samples, int frames);

 private:
  OggStream() = default;

  std::string _bytes;
  stb_vorbis* _decoder = nullptr;
  int _channels = 1;
  int _rate = 44100;
};

}  // namespace engine
