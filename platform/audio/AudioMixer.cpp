/*
 * Decides by clock time alone which voice a request gets; no device is touched here. SetSounds
 * fills the sound list and a parallel tally list, and Request checks the index, the cool-down, the
 * sound's own limit and then the voices, so a request refused early never takes a voice. A voice
 * counts as free once its end time passes, or sooner through Release.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/SoundCatalogue.h"

namespace engine {

// At least one voice exists, so the search in Request ends with a candidate.
AudioMixer::AudioMixer(int voices, std::uint32_t seed) : _voices(static_cast<std::size_t>(std::max(1, voices))), _random(seed) {}

void AudioMixer::SetSounds(const std::vector<SoundEntry>& sounds) {
  _sounds.clear();
  for (const SoundEntry& listed : sounds)
    _sounds.push_back({listed.priority, listed.cooldown, listed.pitchVariation, listed.maxVoices});
  _tallies.assign(_sounds.size(), Tally{});
  // Voices hold indexes into the old list, which could name the wrong sounds now.
  std::fill(_voices.begin(), _voices.end(), Voice{});
}

AudioMixer::Decision AudioMixer::Request(int index, double seconds, float pitch, double now) {
  Decision decision;
  if (index < 0 || index >= static_cast<int>(_sounds.size())) return decision;
  SoundState& sound = _sounds[static_cast<std::size_t>(index)];
  Tally& tally = _tallies[static_cast<std::size_t>(index)];

  // Counts from the last play, since refused requests leave lastStart alone; its far-past start
  // value lets a first request through.
  if (now - sound.lastStart < sound.cooldown) {
    decision.outcome = Outcome::CoolingDown;
    ++tally.held;
    return decision;
  }
  if (sound.maxVoices > 0) {
    int own = 0;
    for (const Voice& voice : _voices) own += (voice.sound == index && voice.end > now) ? 1 : 0;
    if (own >= sound.maxVoices) {
      decision.outcome = Outcome::OwnLimit;
      ++tally.held;
      return decision;
    }
  }

  // A free voice, else the one of lowest priority, the oldest among equals.
  int chosen = -1;
  for (int i = 0; i < voices(); ++i) {
    const Voice& voice = _voices[static_cast<std::size_t>(i)];
    if (voice.sound < 0 || voice.end <= now) {
      chosen = i;
      break;
    }
    if (chosen < 0) {
      chosen = i;
      continue;
    }
    const Voice& best = _voices[static_cast<std::size_t>(chosen)];
    if (voice.priority < best.priority || (voice.priority == best.priority && voice.start < best.start)) chosen = i;
  }
  Voice& voice = _voices[static_cast<std::size_t>(chosen)];
  // An equal priority gives way: a request at 5 takes a voice at 5 but not one at 6.
  if (voice.sound >= 0 && voice.end > now && voice.priority > sound.priority) {
    decision.outcome = Outcome::Full;
    ++tally.held;
    return decision;
  }

  decision.outcome = Outcome::Played;
  decision.voice = chosen;
  decision.pitch = pitch * DrawPitch(sound.variation);
  // A higher pitch ends sooner: 1 s at pitch 2 holds the voice for 0.5 s. The floor keeps a zero
  // pitch from dividing by zero.
  const double length = seconds / std::max(0.05f, decision.pitch);
  voice = {index, sound.priority, now, now + length};
  sound.lastStart = now;
  ++tally.played;
  return decision;
}

void AudioMixer::Release(int voice) {
  if (voice >= 0 && voice < voices()) _voices[static_cast<std::size_t>(voice)] = Voice{};
}

int AudioMixer::Busy(double now) const {
  return static_cast<int>(std::count_if(_voices.begin(), _voices.end(),
                                        [now](const Voice& v) { return v.sound >= 0 && v.end > now; }));
}

int AudioMixer::SoundOn(int voice, double now) const {
  if (voice < 0 || voice >= voices()) return -1;
  const Voice& v = _voices[static_cast<std::size_t>(voice)];
  return v.sound >= 0 && v.end > now ? v.sound : -1;
}

float AudioMixer::DrawPitch(float variation) {
  if (variation <= 0.f) return 1.f;
  const float u = std::uniform_real_distribution<float>(-1.f, 1.f)(_random);
  // With variation 2, u = -0.5 gives 2^(-1/12), about 0.944.
  return std::exp2(u * variation / 12.f);  // semitones to a ratio
}

}  // namespace engine
