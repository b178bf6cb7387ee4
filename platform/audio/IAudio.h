#pragma once
// The audio service: short sounds and looping music by their names in the sound catalogue
// (assets/audio/sounds.json), and the player's volumes. The desktop and web builds play through
// OpenAL, tests record what was asked for; the frame loop owns the one in use and hands it to the
// scene through Scene::Provide. A scene without it simply stays silent.

#include <string_view>

namespace engine {

class IAudio {
 public:
  virtual ~IAudio() = default;
  // Plays the sound once. `volume` (0..1) scales the catalogue's level, `pitch` its pitch before
  // the catalogue's variation. The mixer may let it go unheard (its cool-down, the voice cap).
  virtual void Play(std::string_view sound, float volume = 1.f, float pitch = 1.f) = 0;
  // Loops the music track, cross-fading from the one playing; the same track again goes on as it
  // is, and "" fades the music out.
  virtual void PlayMusic(std::string_view track) = 0;
  // The player's settings, 0..1 (0 is silent); they apply at once, to what is playing too.
  virtual void SetSoundVolume(float volume) = 0;
  virtual void SetMusicVolume(float volume) = 0;
};

}  // namespace engine
