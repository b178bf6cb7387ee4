/*
 * Moves the player's settings between the preference store and the services that act on them. Load
 * starts from the struct's defaults and replaces them with what the store holds, Store writes the
 * fields back, and Apply passes them to whichever services the scene has.
 */
#include "game/settings/PlayerSettings.h"

#include <algorithm>
#include <cmath>

#include "platform/app/Preferences.h"
#include "platform/audio/IAudio.h"
#include "platform/core/Scene.h"
#include "platform/services/SwitchedHaptics.h"

namespace game {

namespace {

float Volume(const engine::Preferences& preferences, const char* key, float fallback) {
  const float value = preferences.GetFloat(key, fallback);
  // The finite test comes first because std::clamp returns NaN unchanged. A stored 1.7 becomes 1,
  // a stored NaN the fallback.
  return std::isfinite(value) ? std::clamp(value, 0.f, 1.f) : fallback;
}

}  // namespace

PlayerSettings PlayerSettings::Load(const engine::Preferences* preferences) {
  PlayerSettings s;
  if (!preferences) return s;
  s.soundOn = preferences->GetInt(kSoundOnKey, s.soundOn ? 1 : 0) != 0;
  s.soundVolume = Volume(*preferences, kSoundVolumeKey, s.soundVolume);
  s.musicOn = preferences->GetInt(kMusicOnKey, s.musicOn ? 1 : 0) != 0;
  s.musicVolume = Volume(*preferences, kMusicVolumeKey, s.musicVolume);
  s.vibration = preferences->GetInt(kVibrationKey, s.vibration ? 1 : 0) != 0;
  s.language = preferences->GetString(kLanguageKey);
  return s;
}

void PlayerSettings::Store(engine::Preferences& preferences) const {
  preferences.SetInt(kSoundOnKey, soundOn ? 1 : 0);
  preferences.SetFloat(kSoundVolumeKey, soundVolume);
  preferences.SetInt(kMusicOnKey, musicOn ? 1 : 0);
  preferences.SetFloat(kMusicVolumeKey, musicVolume);
  preferences.SetInt(kVibrationKey, vibration ? 1 : 0);
  // No choice is kept as a missing key, so an earlier "en" does not linger.
  if (language.empty())
    preferences.DeleteKey(kLanguageKey);
  else
    preferences.SetString(kLanguageKey, language);
}

void PlayerSettings::Apply(engine::Scene& scene) const {
  if (auto* audio = scene.Get<engine::IAudio>()) {
    // Off sends 0 but leaves the volume field alone, so switching on again restores the old level.
    audio->SetSoundVolume(soundOn ? soundVolume : 0.f);
    audio->SetMusicVolume(musicOn ? musicVolume : 0.f);
  }
  if (auto* haptics = scene.Get<engine::SwitchedHaptics>()) haptics->on = vibration;
}

}  // namespace game
