// Synthesises every sound and music loop of the game from oscillators, noise and envelopes, and
// writes each as a 16-bit mono WAV file into the folder given on the command line; scripts/make-sounds
// builds it, encodes the files to Ogg Vorbis into assets/audio and measures their peaks. Nothing
// here is sampled: every sound is a few lines of arithmetic, fixed seed, so a rerun gives the same set.
//
//   make-sounds OUT_FOLDER

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

using Buffer = std::vector<double>;

std::mt19937 gRandom(20270101);  // one fixed seed: the same files every run

double Noise() { return std::uniform_real_distribution<double>(-1.0, 1.0)(gRandom); }
double Uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(gRandom); }

Buffer Silence(double seconds) { return Buffer(static_cast<std::size_t>(seconds * kRate), 0.0); }
double Seconds(const Buffer& b) { return static_cast<double>(b.size()) / kRate; }

// Frequency of a MIDI note (69 = A4 = 440 Hz).
double Note(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

// A percussive envelope: a short linear attack, then an exponential fall with time constant `decay`.
double Perc(double t, double attack, double decay) {
  if (t < 0.0) return 0.0;
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / decay);
}

// Attack, hold at one, release: a pad's or an organ's envelope over `length` seconds.
double Swell(double t, double length, double attack, double release) {
  if (t < 0.0 || t > length) return 0.0;
  double v = 1.0;
  if (t < attack) v = t / attack;
  if (t > length - release) v = std::min(v, (length - t) / release);
  return v;
}

// Adds `source` into `into` starting at `at` seconds; with `wrap` the part past the end comes in
// again at the start, which makes a seamless loop of a music bar's tails.
void Mix(Buffer& into, const Buffer& source, double at, double gain = 1.0, bool wrap = false) {
  const std::size_t start = static_cast<std::size_t>(at * kRate);
  for (std::size_t i = 0; i < source.size(); ++i) {
    std::size_t j = start + i;
    if (j >= into.size()) {
      if (!wrap) break;
      j %= into.size();
    }
    into[j] += source[i] * gain;
  }
}

// One-pole low-pass and high-pass filters, enough to colour noise.
void LowPass(Buffer& b, double cutoff) {
  const double a = 1.0 - std::exp(-2.0 * kPi * cutoff / kRate);
  double y = 0.0;
  for (double& x : b) x = y += a * (x - y);
}
void HighPass(Buffer& b, double cutoff) {
  const double a = 1.0 - std::exp(-2.0 * kPi * cutoff / kRate);
  double low = 0.0;
  for (double& x : b) {
    low += a * (x - low);
    x -= low;
  }
}

// A resonant two-pole band-pass (a state-variable filter) around `centre` Hz.
void BandPass(Buffer& b, double centre, double q) {
  const double f = 2.0 * std::sin(kPi * centre / kRate);
  double low = 0.0, band = 0.0;
  for (double& x : b) {
    const double high = x - low - band / q;
    band += f * high;
    low += f * band;
    x = band;
  }
}

// A struck body: a few inharmonic partials, each with its own decay. `ratios` are multiples of `f`.
Buffer Struck(double f, const std::vector<double>& ratios, const std::vector<double>& gains, double decay,
              double seconds) {
  Buffer b = Silence(seconds);
  for (std::size_t k = 0; k < ratios.size(); ++k) {
    const double fk = f * ratios[k];
    const double dk = decay / (1.0 + 0.6 * static_cast<double>(k));
    for (std::size_t i = 0; i < b.size(); ++i) {
      const double t = static_cast<double>(i) / kRate;
      b[i] += gains[k] * std::sin(2.0 * kPi * fk * t) * Perc(t, 0.002, dk);
    }
  }
  return b;
}

// A thud: a sine that falls in pitch from `from` to `to` Hz, with a short decay.
Buffer Thud(double from, double to, double decay, double seconds) {
  Buffer b = Silence(seconds);
  double phase = 0.0;
  for (std::size_t i = 0; i < b.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double f = to + (from - to) * std::exp(-t / (decay * 0.5));
    phase += 2.0 * kPi * f / kRate;
    b[i] = std::sin(phase) * Perc(t, 0.001, decay);
  }
  return b;
}

// A burst of coloured noise.
Buffer NoiseBurst(double seconds, double attack, double decay, double low, double high) {
  Buffer b = Silence(seconds);
  for (std::size_t i = 0; i < b.size(); ++i) b[i] = Noise() * Perc(static_cast<double>(i) / kRate, attack, decay);
  if (high > 0.0) LowPass(b, high);
  if (low > 0.0) HighPass(b, low);
  return b;
}

// A soft synthesiser tone: a sine with a little of its octave and fifth, under an envelope.
Buffer Tone(double f, double seconds, double attack, double decay, double brightness = 0.3) {
  Buffer b = Silence(seconds);
  for (std::size_t i = 0; i < b.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double w = 2.0 * kPi * f * t;
    b[i] = (std::sin(w) + brightness * std::sin(2.0 * w) + brightness * 0.4 * std::sin(3.0 * w)) *
           Perc(t, attack, decay);
  }
  return b;
}

// A pad chord for the music: detuned sines, slow swell.
Buffer Pad(const std::vector<double>& notes, double seconds) {
  Buffer b = Silence(seconds);
  for (double n : notes) {
    for (double detune : {-0.08, 0.08}) {
      const double f = Note(n + detune);
      for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        b[i] += 0.5 * (std::sin(2.0 * kPi * f * t) + 0.15 * std::sin(4.0 * kPi * f * t)) *
                Swell(t, seconds, 0.35, 0.5);
      }
    }
  }
  return b;
}

// A coin: a bright, short, inharmonic ring at a random pitch.
Buffer Coin(double pitch) {
  return Struck(pitch, {1.0, 2.41, 3.93}, {1.0, 0.55, 0.3}, 0.07, 0.16);
}

double Peak(const Buffer& b) {
  double p = 0.0;
  for (double x : b) p = std::max(p, std::abs(x));
  return p;
}
double Rms(const Buffer& b) {
  double s = 0.0;
  for (double x : b) s += x * x;
  return b.empty() ? 0.0 : std::sqrt(s / static_cast<double>(b.size()));
}

// The RMS of the loudest 50 ms: how loud a short sound seems, whatever its silent tail.
double LoudestRms(const Buffer& b) {
  const std::size_t window = static_cast<std::size_t>(0.05 * kRate);
  if (b.size() <= window) return Rms(b);
  double sum = 0.0, best = 0.0;
  for (std::size_t i = 0; i < b.size(); ++i) {
    sum += b[i] * b[i];
    if (i >= window) sum -= b[i - window] * b[i - window];
    if (i + 1 >= window) best = std::max(best, sum);
  }
  return std::sqrt(std::max(0.0, best) / static_cast<double>(window));
}

// Balances a sound: its loudest 50 ms (a sound) or its whole length (a music loop) scaled to `rmsDb`
// dBFS of RMS, which is what the ear judges as loud, then held under a peak of `peakDb` by a soft
// clipper, so a spiky strike and a long jingle sit at one level.
void Balance(Buffer& b, double rmsDb, bool loop, double peakDb = -1.0) {
  const double rms = loop ? Rms(b) : LoudestRms(b);
  if (rms <= 0.0) return;
  const double gain = std::pow(10.0, rmsDb / 20.0) / rms;
  const double ceiling = std::pow(10.0, peakDb / 20.0);
  for (double& x : b) x = ceiling * std::tanh(x * gain / ceiling);
}

// Short fades at both ends, so no sound starts or stops with a click.
void Edges(Buffer& b, double in = 0.001, double out = 0.01) {
  const std::size_t nIn = static_cast<std::size_t>(in * kRate), nOut = static_cast<std::size_t>(out * kRate);
  for (std::size_t i = 0; i < nIn && i < b.size(); ++i) b[i] *= static_cast<double>(i) / nIn;
  for (std::size_t i = 0; i < nOut && i < b.size(); ++i) b[b.size() - 1 - i] *= static_cast<double>(i) / nOut;
}

bool WriteWav(const std::string& path, const Buffer& b) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  auto u32 = [&](std::uint32_t v) { std::fwrite(&v, 4, 1, f); };
  auto u16 = [&](std::uint16_t v) { std::fwrite(&v, 2, 1, f); };
  const std::uint32_t bytes = static_cast<std::uint32_t>(b.size() * 2);
  std::fwrite("RIFF", 1, 4, f);
  u32(36 + bytes);
  std::fwrite("WAVEfmt ", 1, 8, f);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(kRate);
  u32(kRate * 2);
  u16(2);
  u16(16);
  std::fwrite("data", 1, 4, f);
  u32(bytes);
  for (double x : b) {
    const auto s = static_cast<std::int16_t>(std::lround(std::clamp(x, -1.0, 1.0) * 32767.0));
    std::fwrite(&s, 2, 1, f);
  }
  return std::fclose(f) == 0;
}

// ---- The sounds -----------------------------------------------------------------------------------

Buffer StrikeWood() {  // a hollow knock: a falling thud and a woody band of noise
  Buffer b = Thud(260.0, 150.0, 0.05, 0.16);
  Buffer n = NoiseBurst(0.16, 0.001, 0.02, 0.0, 0.0);
  BandPass(n, 900.0, 3.0);
  Mix(b, n, 0.0, 0.8);
  Mix(b, Struck(520.0, {1.0, 1.58}, {0.5, 0.25}, 0.035, 0.16), 0.0);
  return b;
}

Buffer StrikeStone() {  // a dry crack: bright noise and a short, higher thud
  Buffer b = NoiseBurst(0.14, 0.0005, 0.018, 800.0, 6000.0);
  BandPass(b, 2400.0, 1.5);
  Mix(b, Thud(420.0, 230.0, 0.03, 0.14), 0.0, 0.8);
  return b;
}

Buffer StrikeOre() {  // a metallic clink: inharmonic partials that ring a little
  Buffer b = Struck(880.0, {1.0, 2.76, 5.40, 8.93}, {1.0, 0.5, 0.25, 0.12}, 0.09, 0.3);
  Mix(b, NoiseBurst(0.3, 0.0005, 0.008, 2000.0, 0.0), 0.0, 0.6);
  return b;
}

Buffer StrikeGold() {  // a bright bell ding
  Buffer b = Struck(Note(88), {1.0, 2.0, 3.0, 4.2}, {1.0, 0.35, 0.2, 0.1}, 0.16, 0.45);
  Mix(b, Struck(Note(95), {1.0}, {0.35}, 0.08, 0.45), 0.01);
  return b;
}

Buffer VeinDestroyed() {  // a crumble: a low thump and falling debris
  Buffer b = Thud(140.0, 55.0, 0.12, 0.55);
  Buffer rubble = Silence(0.55);
  for (int k = 0; k < 14; ++k) {
    Buffer grain = NoiseBurst(0.06, 0.0005, Uniform(0.006, 0.016), 300.0, 5000.0);
    Mix(rubble, grain, Uniform(0.0, 0.35), Uniform(0.3, 0.8) * std::exp(-k * 0.08));
  }
  Mix(b, rubble, 0.0, 0.9);
  return b;
}

Buffer Pickup() {  // a soft tick
  Buffer b = Tone(Note(91), 0.05, 0.001, 0.012, 0.1);
  return b;
}

Buffer HoldFull() {  // two falling tones: nothing more fits
  Buffer b = Silence(0.42);
  Mix(b, Tone(Note(69), 0.2, 0.005, 0.08, 0.6), 0.0);
  Mix(b, Tone(Note(64), 0.25, 0.005, 0.1, 0.6), 0.14);
  LowPass(b, 3000.0);
  return b;
}

Buffer Sale(double seconds, int coins) {  // coins pouring: denser at first, for `seconds`
  Buffer b = Silence(seconds + 0.2);
  for (int k = 0; k < coins; ++k) {
    const double u = static_cast<double>(k) / coins;
    const double at = seconds * (u * u * 0.4 + u * 0.6) + Uniform(0.0, 0.02);
    Mix(b, Coin(Uniform(2400.0, 3600.0)), at, Uniform(0.4, 0.9));
  }
  Mix(b, Tone(Note(84), 0.3, 0.003, 0.12, 0.2), 0.0, 0.5);  // a register's ding on the first coin
  return b;
}

Buffer Purchase() {  // a quick rising arpeggio with a coin on top
  Buffer b = Silence(0.5);
  const double notes[] = {72, 76, 79, 84};
  for (int k = 0; k < 4; ++k) Mix(b, Tone(Note(notes[k]), 0.3, 0.003, 0.09, 0.4), k * 0.055, 0.7);
  Mix(b, Coin(3200.0), 0.2, 0.5);
  return b;
}

Buffer Merge() {  // a rising whoosh into a bright chord
  Buffer b = Silence(0.8);
  Buffer whoosh = Silence(0.4);
  for (std::size_t i = 0; i < whoosh.size(); ++i)
    whoosh[i] = Noise() * Swell(static_cast<double>(i) / kRate, 0.4, 0.3, 0.1);
  BandPass(whoosh, 1800.0, 2.0);
  Mix(b, whoosh, 0.0, 0.8);
  for (double n : {72.0, 76.0, 79.0, 84.0}) Mix(b, Tone(Note(n), 0.45, 0.005, 0.16, 0.35), 0.32, 0.45);
  return b;
}

Buffer WagonJoin() {  // a coupling: clunk, then clack
  Buffer b = Silence(0.35);
  Mix(b, Thud(180.0, 90.0, 0.05, 0.2), 0.0);
  Buffer clack = NoiseBurst(0.12, 0.0005, 0.015, 600.0, 5000.0);
  BandPass(clack, 1500.0, 4.0);
  Mix(b, clack, 0.0, 1.2);
  Mix(b, Struck(700.0, {1.0, 2.3}, {0.6, 0.3}, 0.04, 0.15), 0.11);
  return b;
}

Buffer TrackExpand() {  // a rising sweep that settles on a chord: the road grows
  Buffer b = Silence(0.75);
  double phase = 0.0;
  for (std::size_t i = 0; i < static_cast<std::size_t>(0.45 * kRate); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double f = 220.0 * std::pow(2.0, t / 0.45 * 1.0);
    phase += 2.0 * kPi * f / kRate;
    b[i] += 0.6 * (std::sin(phase) + 0.3 * std::sin(2.0 * phase)) * Swell(t, 0.45, 0.05, 0.1);
  }
  for (double n : {69.0, 73.0, 76.0}) Mix(b, Tone(Note(n), 0.35, 0.004, 0.12, 0.3), 0.4, 0.45);
  return b;
}

Buffer CountdownTick(double midi) {  // a wood block
  Buffer b = Struck(Note(midi), {1.0, 2.9}, {1.0, 0.3}, 0.025, 0.12);
  Mix(b, NoiseBurst(0.12, 0.0003, 0.004, 1500.0, 0.0), 0.0, 0.4);
  return b;
}

Buffer WinJingle() {  // a short fanfare: up the major chord, then a held chord with a bell on top
  Buffer b = Silence(2.4);
  const double melody[] = {72, 76, 79, 84};
  for (int k = 0; k < 4; ++k) Mix(b, Tone(Note(melody[k]), 0.5, 0.005, 0.18, 0.45), k * 0.13, 0.7);
  for (double n : {60.0, 64.0, 67.0, 72.0, 76.0}) {
    Buffer held = Silence(1.8);
    const double f = Note(n);
    for (std::size_t i = 0; i < held.size(); ++i) {
      const double t = static_cast<double>(i) / kRate;
      held[i] = (std::sin(2.0 * kPi * f * t) + 0.3 * std::sin(4.0 * kPi * f * t)) * Perc(t, 0.01, 0.6);
    }
    Mix(b, held, 0.55, 0.3);
  }
  Mix(b, Struck(Note(96), {1.0, 2.0, 3.0}, {1.0, 0.3, 0.1}, 0.3, 1.2), 0.55, 0.4);
  return b;
}

Buffer ButtonPress() {  // a soft, short click
  Buffer b = Tone(Note(79), 0.06, 0.001, 0.015, 0.2);
  Mix(b, NoiseBurst(0.06, 0.0003, 0.003, 2000.0, 0.0), 0.0, 0.3);
  return b;
}

Buffer ButtonDisabled() {  // a low buzz: a soft square with a tremolo
  Buffer b = Silence(0.26);
  for (std::size_t i = 0; i < b.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double square = std::tanh(4.0 * std::sin(2.0 * kPi * 110.0 * t));
    b[i] = square * (0.6 + 0.4 * std::sin(2.0 * kPi * 24.0 * t)) * Swell(t, 0.26, 0.01, 0.06);
  }
  LowPass(b, 1200.0);
  return b;
}

// ---- The music -----------------------------------------------------------------------------------

// A plucked note for the music: bright attack, quick fall.
Buffer Pluck(double midi, double seconds) { return Tone(Note(midi), seconds, 0.003, seconds * 0.35, 0.5); }

Buffer Hat() {
  Buffer b = NoiseBurst(0.05, 0.0005, 0.012, 7000.0, 0.0);
  return b;
}

Buffer Kick() { return Thud(120.0, 48.0, 0.12, 0.3); }

// The play loop: 8 bars at 112 beats a minute in C major, I–vi–IV–V twice: a bass on the beats, a
// pad per bar, a plucked arpeggio in eighths and a light hat. Notes past the end wrap to the start,
// so the loop has no seam.
Buffer MusicPlay() {
  constexpr double kBeat = 60.0 / 112.0;
  Buffer b = Silence(8 * 4 * kBeat);
  const std::vector<std::vector<double>> chords = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
  for (int bar = 0; bar < 8; ++bar) {
    const std::vector<double>& chord = chords[static_cast<std::size_t>(bar % 4)];
    const double at = bar * 4 * kBeat;
    Mix(b, Pad(chord, 4 * kBeat + 0.4), at, 0.12, true);
    for (int beat = 0; beat < 4; ++beat) {
      Mix(b, Tone(Note(chord[0] - 24), kBeat * 0.9, 0.005, kBeat * 0.5, 0.6), at + beat * kBeat, 0.5, true);
      if (beat % 2 == 0) Mix(b, Kick(), at + beat * kBeat, 0.45, true);
    }
    for (int eighth = 0; eighth < 8; ++eighth) {
      const double note = chord[static_cast<std::size_t>((eighth * 2 + bar) % 3)] + 12 + (eighth >= 6 ? 12 : 0);
      Mix(b, Pluck(note, kBeat), at + eighth * kBeat * 0.5, 0.22, true);
      Mix(b, Hat(), at + eighth * kBeat * 0.5 + kBeat * 0.25, eighth % 2 ? 0.12 : 0.07, true);
    }
  }
  return b;
}

// The menu and win loop: slower and calmer, 8 bars at 84 beats a minute, pads and a few bells.
Buffer MusicMenu() {
  constexpr double kBeat = 60.0 / 84.0;
  Buffer b = Silence(8 * 4 * kBeat);
  const std::vector<std::vector<double>> chords = {{60, 64, 67, 71}, {57, 60, 64, 67}, {53, 57, 60, 64}, {55, 59, 62, 65}};
  const double bells[] = {79, 76, 72, 74, 76, 72, 69, 71};
  for (int bar = 0; bar < 8; ++bar) {
    const std::vector<double>& chord = chords[static_cast<std::size_t>(bar % 4)];
    const double at = bar * 4 * kBeat;
    Mix(b, Pad(chord, 4 * kBeat + 0.8), at, 0.13, true);
    Mix(b, Tone(Note(chord[0] - 24), 4 * kBeat, 0.02, 1.6, 0.4), at, 0.45, true);
    Mix(b, Struck(Note(bells[bar]), {1.0, 2.0, 3.0}, {1.0, 0.25, 0.08}, 0.5, 2.5), at + kBeat, 0.25, true);
    Mix(b, Struck(Note(bells[(bar + 3) % 8]), {1.0, 2.0}, {1.0, 0.2}, 0.4, 2.0), at + 2.5 * kBeat, 0.16, true);
  }
  return b;
}

struct Made {
  const char* name;
  std::function<Buffer()> make;
  double rmsDb;  // the balance: louder for the moments that matter, soft for the frequent ones
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make-sounds OUT_FOLDER\n");
    return 2;
  }
  const std::string folder = argv[1];
  const std::vector<Made> sounds = {
      {"strike_wood", StrikeWood, -12.0},
      {"strike_stone", StrikeStone, -12.0},
      {"strike_ore", StrikeOre, -13.0},
      {"strike_gold", StrikeGold, -13.0},
      {"vein_destroyed", VeinDestroyed, -11.0},
      {"pickup", Pickup, -18.0},
      {"hold_full", HoldFull, -12.0},
      {"sale_small", [] { return Sale(0.35, 6); }, -13.0},
      {"sale_medium", [] { return Sale(0.8, 16); }, -12.0},
      {"sale_large", [] { return Sale(1.5, 34); }, -11.0},
      {"purchase", Purchase, -11.0},
      {"merge", Merge, -11.0},
      {"wagon_join", WagonJoin, -11.0},
      {"track_expand", TrackExpand, -11.0},
      {"countdown_tick", [] { return CountdownTick(76); }, -13.0},
      {"countdown_last", [] { return CountdownTick(83); }, -11.0},
      {"win_jingle", WinJingle, -9.0},
      {"button", ButtonPress, -15.0},
      {"button_disabled", ButtonDisabled, -13.0},
      {"music_play", MusicPlay, -20.0},
      {"music_menu", MusicMenu, -21.0},
  };
  for (const Made& made : sounds) {
    Buffer b = made.make();
    const bool loop = std::string(made.name).rfind("music_", 0) == 0;
    Balance(b, made.rmsDb, loop);
    if (!loop) Edges(b);  // loops wrap; their ends already meet
    const std::string path = folder + "/" + made.name + ".wav";
    if (!WriteWav(path, b)) {
      std::fprintf(stderr, "make-sounds: cannot write %s\n", path.c_str());
      return 1;
    }
      std::printf("%-16s %6.2f s  peak %6.1f dBFS  loudness %6.1f dBFS\n", made.name, Seconds(b),
                20.0 * std::log10(std::max(1e-9, Peak(b))), 20.0 * std::log10(std::max(1e-9, loop ? Rms(b) : LoudestRms(b))));
  }
  return 0;
}
