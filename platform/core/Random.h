#pragma once
// The one random generator of a run, seeded from the command line (random by default, fixed in
// tests). A float range includes both ends; an integer range includes its lower end and excludes
// its upper end.

#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  explicit Random(std::uint64_t seed = 1) : _engine(seed) {}
  void Seed(std::uint64_t seed) { _engine.seed(seed); }

  float Value() { return static_cast<float>(_engine() - Engine::min()) / static_cast<float>(Engine::max() - Engine::min()); }
  float Range(float min, float max) { return min + (max - min) * Value(); }
  int Range(int min, int max) {  // [min, max); min when the range is empty
    if (max <= min) return min;
    return min + static_cast<int>(_engine() % static_cast<std::uint64_t>(max - min));
  }

 private:
  using Engine = std::mt19937_64;
  Engine _engine;
};

}  // namespace engine
