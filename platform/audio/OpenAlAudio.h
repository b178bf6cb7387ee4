#pragma once
// The audio service of the desktop and web builds: OpenAL (OpenAL Soft on the desktop,
// emscripten's OpenAL over WebAudio in the browser) with the catalogue's sounds decoded at start
// into device buffers, a fixed set of voices handed out by the AudioMixer, and two music streams
// for the cross-fade. The frame loop owns it, calls Update once a frame with the real time and
// SetPaused with the application's pause. Without a device, and for a missing or broken file, it
// says so in one line and stays silent; it never takes the game down.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/IAudio.h"
#include "platform/audio/OpenAl.h"
#include "platform/audio/SoundCatalogue.h"

namespace engine {

class MusicStream;

class OpenAlAudio final : public IAudio {
 public:
  // Reads the catalogue in `assetsRoot`, opens the default device and loads the sounds.
  explicit OpenAlAudio(const std::filesystem::path& assetsRoot);
  ~OpenAlAudio() override;
  OpenAlAudio(const OpenAlAudio&) = delete;
  OpenAlAudio& operator=(const OpenAlAudio&) = delete;

  void Play(std::string_view sound, float volume = 1.f, float pitch = 1.f) override;
  void PlayMusic(std::string_view track) override;
  void SetSoundVolume(float volume) override;
  void SetMusicVolume(float volume) override;

  // Advances the fades and the music streams by `realDeltaTime` seconds.
  void Update(float realDeltaTime);
  // Pauses every voice and the music where they are; false resumes them.
  void SetPaused(bool paused);

  bool open() const { return _context != nullptr; }

 private:
  struct Voice {
    ALuint source = 0;
    float gain = 0.f;  // the catalogue's level times the request's, before the player's volume
  };
  struct Track {
    std::unique_ptr<MusicStream> stream;
    float level = 1.f;  // the catalogue's level
    float fade = 0.f;   // 0..1 of the cross-fade
    bool leaving = false;
  };

  bool OpenDevice();
  void LoadSounds(const std::filesystem::path& folder);
  void ApplyMusicGains();
  void LogTally() const;

  SoundCatalogue _catalogue;
  AudioMixer _mixer;
  std::filesystem::path _folder;  // assets/audio
  ALCdevice* _device = nullptr;
  ALCcontext* _context = nullptr;
  std::vector<ALuint> _buffers;     // per catalogue sound; 0 for one that could not be loaded
  std::vector<double> _seconds;     // per catalogue sound
  std::vector<Voice> _voices;
  std::vector<Track> _tracks;       // the one coming in last; earlier ones are fading out
  double _now = 0.0;                // seconds of unpaused real time
  double _duckUntil = -1.0;
  float _duck = 1.f;                // the music's ducking factor, easing to duckLevel and back
  float _soundVolume = 1.f;
  float _musicVolume = 1.f;
  bool _paused = false;
};

}  // namespace engine
