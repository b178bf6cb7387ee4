#pragma once
// Plays the haptic pulses of the player's own events: a tool striking a vein, a burst of parts
// picked up, a sale, a purchase (or a refused one), a merge, a won level. Each kind has a
// cool-down of its own, and all of them together play at most four a second, so a busy moment
// reads as a few clear taps instead of a blur. Mining strikes are off by default: they come
// several times a second for as long as the train drives. One controller lives for the whole run:
// it survives scene loads and a second one removes itself; callers reach it through `instance`.

#include <array>

#include "platform/core/Component.h"

namespace game {

class HapticsController : public engine::Component {
 public:
  enum class Kind { Strike, Pickup, Sale, Purchase, Refused, Merge, Win };
  static constexpr int kKindCount = 7;
  static constexpr int kMaxPerSecond = 4;  // a hand tells four taps a second apart; more is a buzz

  static HapticsController* instance;

  bool strikes = false;      // mining strikes play too (off by default)
  float impactDelay = 0.25f;  // seconds: the strikes' cool-down
  // Seconds of each kind's cool-down, in the order of Kind (the strikes' is impactDelay).
  std::array<float, kKindCount> coolDown{0.f, 1.f, 1.f, 0.3f, 0.5f, 1.f, 3.f};

  // Plays the pulse of `kind` unless it is off, cooling down, or four have played in the last second.
  void Play(Kind kind);
  // A tool struck a vein.
  void PlayImpactVibration() { Play(Kind::Strike); }

 protected:
  void Awake() override;
  void Update() override;

 private:
  double _time = 0.0;  // seconds of real time since the controller started
  std::array<double, kKindCount> _lastOfKind{};
  std::array<double, kMaxPerSecond> _lastPlayed{};  // the last four, oldest first
  int _plays = 0;  // played so far, up to kMaxPerSecond
  std::array<bool, kKindCount> _playedKind{};
};

}  // namespace game
