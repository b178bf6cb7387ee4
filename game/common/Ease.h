#pragma once
// The game's easing curves over a progress value t; every curve clamps t to [0, 1] first. The
// jump curves rise from 0 to a peak and come back, for parts thrown in an arc.

namespace game {

class Ease {
 public:
  static float InCubic(float t);
  static float OutCubic(float t);
  static float InOutCubic(float t);
  static float JumpLinear(float t);           // 1 − (2c − 1)²: 0 → 1 at the middle → 0
  static float JumpSine(float t, float a);    // (cos(π + a·π·c) + 1) / 2
  static float JumpSineTest(float t, float a);  // cos(π + a·π·c) / 2
};

}  // namespace game
