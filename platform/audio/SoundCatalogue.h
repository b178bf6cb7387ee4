#pragma once
// The sound catalogue, assets/audio/sounds.json: every sound the game plays with its file and how
// the mixer treats it (level, priority, cool-down, pitch variation, voices of its own), the music
// tracks, the voice cap, the cross-fade and the ducking under a jingle. Read through the content
// reader; --check-content also checks that every listed file is there and decodes.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/content/ContentFault.h"

namespace engine {

struct SoundEntry {
  std::string name;
  std::string file;            // relative to assets/audio
  float volume = 1.f;          // 0..1, the sound's level in the mix
  int priority = 0;            // a full mixer takes a voice from a lower (or equal, older) priority
  float cooldown = 0.f;        // seconds: a repeat sooner than this is not played
  float pitchVariation = 0.f;  // semitones: each play is pitched at random within ±this
  int maxVoices = 0;           // voices this sound may hold at once; 0: no limit of its own
  bool ducksMusic = false;     // the music goes down while it plays (the win jingle)
};

struct MusicEntry {
  std::string name;
  std::string file;
  float volume = 1.f;
};

struct SoundCatalogue {
  static constexpr const char* kFile = "audio/sounds.json";  // in the assets folder
  static constexpr int kVersion = 1;
  static constexpr int kMaxVoices = 32;  // OpenAL Soft mixes 256, a phone's browser far fewer

  int voices = 12;            // the voice cap: sounds playing at once
  float crossFade = 1.5f;     // seconds from one music track to the next
  float duckLevel = 0.35f;    // the music's level under a ducking sound
  float duckFade = 0.25f;     // seconds down and back up again
  std::vector<SoundEntry> sounds;
  std::vector<MusicEntry> music;

  const SoundEntry* FindSound(std::string_view name) const;
  const MusicEntry* FindMusic(std::string_view name) const;

  // Reads `path` (assets/audio/sounds.json); faults are logged, the bad entries left out.
  static SoundCatalogue Load(const std::filesystem::path& path, std::vector<ContentFault>* faults = nullptr);
  static SoundCatalogue Parse(std::string_view text, const std::string& fileName,
                              std::vector<ContentFault>* faults = nullptr);
};

}  // namespace engine
