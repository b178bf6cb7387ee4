#pragma once
// The mixer's bookkeeping, apart from any device: which of a fixed number of voices each request
// gets, if any. A sound repeated within its cool-down is not played; a sound already holding its
// own voice limit is not played; a full mixer takes the voice of the lowest priority (the oldest
// of those) when that is not above the request's, else the request goes unheard. So a hundred
// strikes a second stay a few voices and never drown out a sale or the win jingle. It also draws
// each play's pitch variation from a generator of its own, leaving the game's draws alone.

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace engine {

struct SoundEntry;

class AudioMixer {
 public:
  enum class Outcome { Played, CoolingDown, OwnLimit, Full, Unknown };

  struct Decision {
    Outcome outcome = Outcome::Unknown;
    int voice = -1;       // the voice to start it on (its previous sound is cut), when Played
    float pitch = 1.f;    // the requested pitch times the drawn variation
  };

  // Counts per sound, for the log line at the end of a run and for tests.
  struct Tally {
    int played = 0;
    int held = 0;  // not played: cool-down, own limit or a full mixer
  };

  AudioMixer(int voices, std::uint32_t seed = 1);

  // Sets the sounds the mixer knows, by index; clears voices and tallies.
  void SetSounds(const std::vector<SoundEntry>& sounds);
  int voices() const { return static_cast<int>(_voices.size()); }

  // A request for sound `index` lasting `seconds` (at pitch 1) at time `now` (seconds, never going
  // back). On Played the voice is the sound's until it ends or is taken.
  Decision Request(int index, double seconds, float pitch, double now);
  // The voice ended early (a device that reports it); it is free again.
  void Release(int voice);

  int Busy(double now) const;  // voices sounding at `now`
  int SoundOn(int voice, double now) const;  // the sound index on the voice, -1 when free
  const std::vector<Tally>& tallies() const { return _tallies; }

 private:
  struct Voice {
    int sound = -1;
    int priority = 0;
    double start = 0.0;
    double end = 0.0;
  };
  struct SoundState {
    int priority = 0;
    double cooldown = 0.0;
    float variation = 0.f;
    int maxVoices = 0;
    double lastStart = -1e9;
  };

  float DrawPitch(float variation);

  std::vector<Voice> _voices;
  std::vector<SoundState> _sounds;
  std::vector<Tally> _tallies;
  std::minstd_rand _random;
};

}  // namespace engine
