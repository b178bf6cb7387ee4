#pragma once
// One music track playing through an OpenAL source: it decodes the track's Ogg file a piece at a
// time into a short queue of device buffers and keeps that queue topped up, looping at the end.
// The audio service pumps it once a frame and sets its gain for the cross-fade and the ducking.

#include <array>
#include <memory>
#include <string>

#include "platform/audio/OpenAl.h"

namespace engine {

class OggStream;

class MusicStream {
 public:
  static constexpr int kBuffers = 4;
  static constexpr int kFramesPerBuffer = 8192;  // 0.19 s at 44.1 kHz: four of them ride out a slow frame

  MusicStream(std::unique_ptr<OggStream> stream, std::string name);
  ~MusicStream();
  MusicStream(const MusicStream&) = delete;
  MusicStream& operator=(const MusicStream&) = delete;

  const std::string& name() const { return _name; }
  void Start();
  // Refills the buffers the device has played; restarts the source if it ran dry.
  void Pump();
  void SetGain(float gain);
  void Pause();
  void Resume();

 private:
  bool Fill(ALuint buffer);

  std::unique_ptr<OggStream> _stream;
  std::string _name;
  ALuint _source = 0;
  std::array<ALuint, kBuffers> _buffers{};
  bool _paused = false;
};

}  // namespace engine
