#pragma once
// The player's settings: sound and music (each on or off, with a volume), vibration and the
// language. They live in the preference store under their own keys, so they outlast the level and
// the run, and Apply hands them to the services that act on them (the audio's volumes, the
// vibration switch). The settings panel reads them once, changes them and writes them back.

#include <string>

namespace engine {
class Preferences;
class Scene;
}  // namespace engine

namespace game {

struct PlayerSettings {
  // The preference keys; "Language" is the one the tutorial and the strings table read too.
  static constexpr const char* kSoundOnKey = "SoundOn";
  static constexpr const char* kSoundVolumeKey = "SoundVolume";
  static constexpr const char* kMusicOnKey = "MusicOn";
  static constexpr const char* kMusicVolumeKey = "MusicVolume";
  static constexpr const char* kVibrationKey = "Vibration";
  static constexpr const char* kLanguageKey = "Language";

  bool soundOn = true;
  float soundVolume = 0.8f;  // 0..1; a little under full, so the player can still go up
  bool musicOn = true;
  float musicVolume = 0.6f;  // the music sits under the sounds
  bool vibration = true;
  std::string language;      // "en" or "zh"; empty: the system's language

  // The stored settings; a missing key keeps its default, a volume out of 0..1 is clamped.
  static PlayerSettings Load(const engine::Preferences* preferences);
  // Writes every key into the store (the store's own Save puts them on disk).
  void Store(engine::Preferences& preferences) const;
  // The audio service's volumes (0 while off) and the vibration switch, for what the scene has.
  void Apply(engine::Scene& scene) const;
};

}  // namespace game
