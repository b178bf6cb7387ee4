#pragma once
// An audio service for tests: it records every sound and music track asked for, in order, and the
// volumes set, without a device. Tests provide it to the scene and read what the game played.

#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/IAudio.h"

namespace engine {

class FakeAudio final : public IAudio {
 public:
  struct Played {
    std::string sound;
    float volume = 1.f;
    float pitch = 1.f;
  };

  void Play(std::string_view sound, float volume = 1.f, float pitch = 1.f) override {
    played.push_back({std::string(sound), volume, pitch});
  }
  void PlayMusic(std::string_view track) override { music.emplace_back(track); }
  void SetSoundVolume(float volume) override { soundVolume = volume; }
  void SetMusicVolume(float volume) override { musicVolume = volume; }

  int Count(std::string_view sound) const;

  std::vector<Played> played;
  std::vector<std::string> music;  // every PlayMusic, "" for a fade-out
  float soundVolume = 1.f;
  float musicVolume = 1.f;
};

}  // namespace engine
