// The mixer's bookkeeping: the voice cap, the cool-downs, a sound's own voice limit, priorities
// when the mixer is full, and the pitch variation. Time is handed in, so every case is exact.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/SoundCatalogue.h"

namespace engine {
namespace {

SoundEntry Entry(const char* name, int priority, float cooldown = 0.f, int maxVoices = 0, float variation = 0.f) {
  SoundEntry listed;
  listed.name = name;
  listed.file = std::string(name) + ".ogg";
  listed.priority = priority;
  listed.cooldown = cooldown;
  listed.maxVoices = maxVoices;
  listed.pitchVariation = variation;
  return listed;
}

// A hundred strikes a second for two seconds, of a sound 0.16 s long.
struct Flood {
  int played = 0;
  int mostBusy = 0;
  double shortestGap = 1e9;  // between two plays that were let through
};

Flood Strike(AudioMixer& mixer, int sound, double seconds = 2.0) {
  Flood flood;
  double last = -1.0;
  for (int i = 0; i < static_cast<int>(seconds * 100); ++i) {
    const double now = i * 0.01;
    if (mixer.Request(sound, 0.16, 1.f, now).outcome == AudioMixer::Outcome::Played) {
      ++flood.played;
      if (last >= 0.0) flood.shortestGap = std::min(flood.shortestGap, now - last);
      last = now;
    }
    flood.mostBusy = std::max(flood.mostBusy, mixer.Busy(now));
  }
  return flood;
}

TEST(AudioMixer, AFloodOfStrikesStaysWithinTheCapTheCooldownAndTheSoundsOwnLimit) {
  struct Case {
    const char* name;
    int voices;
    SoundEntry listed;
    int mostBusy;       // voices sounding at once, at most
    int played;         // of the 200 requests
    double shortestGap;  // seconds between two plays, at least
  };
  const Case cases[] = {
      // No rule but the cap: every request plays, taking the oldest voice; never more than the cap.
      {"the cap alone", 4, Entry("strike", 1), 4, 200, 0.01 - 1e-9},
      // A cool-down of 0.06 s lets every sixth request of the 0.01 s grid in (0, 0.06, ... 1.98);
      // a 0.16 s sound started every 0.06 s overlaps two others at most.
      {"a cool-down", 12, Entry("strike", 1, 0.06f), 3, 34, 0.06 - 1e-9},
      // Its own limit of two voices: two strikes 0.01 s apart, then silence until the first ends
      // 0.16 s later; thirteen such pairs in two seconds.
      {"its own two voices", 12, Entry("strike", 1, 0.f, 2), 2, 26, 0.01 - 1e-9},
      // The shipped strikes' rules together: the cool-down and three voices.
      {"cool-down and three voices", 12, Entry("strike", 1, 0.06f, 3), 3, 34, 0.06 - 1e-9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AudioMixer mixer(c.voices);
    mixer.SetSounds({c.listed});
    const Flood flood = Strike(mixer, 0);
    EXPECT_LE(flood.mostBusy, c.mostBusy);
    EXPECT_EQ(flood.played, c.played);
    EXPECT_GE(flood.shortestGap, c.shortestGap);
    EXPECT_EQ(mixer.tallies()[0].played + mixer.tallies()[0].held, 200) << "every request is counted once";
  }
}

TEST(AudioMixer, AFullMixerGivesWayToAHigherPriorityAndKeepsItAgainstLowerOnes) {
  AudioMixer mixer(3);
  mixer.SetSounds({Entry("strike", 1), Entry("sale", 6), Entry("jingle", 10)});
  // Three strikes fill the mixer, the first one oldest.
  for (int i = 0; i < 3; ++i) ASSERT_EQ(mixer.Request(0, 1.0, 1.f, i * 0.1).voice, i);

  // A sale takes the oldest strike's voice.
  const AudioMixer::Decision sale = mixer.Request(1, 1.0, 1.f, 0.35);
  ASSERT_EQ(sale.outcome, AudioMixer::Outcome::Played);
  EXPECT_EQ(sale.voice, 0);
  // A strike of equal priority takes the oldest strike left, never the sale.
  const AudioMixer::Decision strike = mixer.Request(0, 1.0, 1.f, 0.4);
  ASSERT_EQ(strike.outcome, AudioMixer::Outcome::Played);
  EXPECT_EQ(strike.voice, 1);
  // The jingle takes the lowest priority's oldest voice: the strike on voice 2.
  EXPECT_EQ(mixer.Request(2, 2.0, 1.f, 0.45).voice, 2);
  // Now the mixer holds a sale, a strike and the jingle: one more strike takes the strike's voice,
  EXPECT_EQ(mixer.Request(0, 1.0, 1.f, 0.5).voice, 1);
  // and with only a sale and the jingle above it, nothing lower gets a voice.
  mixer.SetSounds({Entry("strike", 1), Entry("sale", 6), Entry("jingle", 10)});
  mixer.Request(1, 1.0, 1.f, 0.0);
  mixer.Request(1, 1.0, 1.f, 0.0);
  mixer.Request(2, 2.0, 1.f, 0.0);
  EXPECT_EQ(mixer.Request(0, 1.0, 1.f, 0.1).outcome, AudioMixer::Outcome::Full);
  // Once a voice has ended, the strike plays there.
  const AudioMixer::Decision later = mixer.Request(0, 1.0, 1.f, 1.5);
  EXPECT_EQ(later.outcome, AudioMixer::Outcome::Played);
  EXPECT_EQ(mixer.Busy(1.5), 2);
}

TEST(AudioMixer, PitchVariesWithinTheSemitonesAndAHigherPitchEndsSooner) {
  AudioMixer mixer(4, 7);
  mixer.SetSounds({Entry("plain", 1), Entry("varied", 1, 0.f, 0, 2.f)});
  const float lowest = std::exp2(-2.f / 12.f), highest = std::exp2(2.f / 12.f);
  float seenLow = 10.f, seenHigh = 0.f;
  for (int i = 0; i < 200; ++i) {
    const float pitch = mixer.Request(1, 0.1, 1.f, i * 1.0).pitch;
    EXPECT_GE(pitch, lowest - 1e-5f);
    EXPECT_LE(pitch, highest + 1e-5f);
    seenLow = std::min(seenLow, pitch);
    seenHigh = std::max(seenHigh, pitch);
  }
  EXPECT_LT(seenLow, 0.95f) << "the draws spread over the range";
  EXPECT_GT(seenHigh, 1.05f);
  EXPECT_EQ(mixer.Request(0, 0.1, 1.5f, 500.0).pitch, 1.5f) << "no variation: the pitch asked for";

  // A sound of 1 s played an octave up lasts half a second.
  AudioMixer octave(1);
  octave.SetSounds({Entry("plain", 1)});
  octave.Request(0, 1.0, 2.f, 0.0);
  EXPECT_EQ(octave.Busy(0.49), 1);
  EXPECT_EQ(octave.Busy(0.51), 0);

  // One seed, one sequence: a run repeats its sounds exactly.
  AudioMixer a(4, 3), b(4, 3);
  a.SetSounds({Entry("varied", 1, 0.f, 0, 2.f)});
  b.SetSounds({Entry("varied", 1, 0.f, 0, 2.f)});
  for (int i = 0; i < 10; ++i) EXPECT_EQ(a.Request(0, 0.1, 1.f, i).pitch, b.Request(0, 0.1, 1.f, i).pitch);
}

TEST(AudioMixer, AnUnknownSoundIsNeverPlayed) {
  AudioMixer mixer(2);
  mixer.SetSounds({Entry("strike", 1)});
  for (int index : {-1, 1, 99}) EXPECT_EQ(mixer.Request(index, 0.1, 1.f, 0.0).outcome, AudioMixer::Outcome::Unknown);
  EXPECT_EQ(mixer.Busy(0.0), 0);
}

}  // namespace
}  // namespace engine
