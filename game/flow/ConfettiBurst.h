#pragma once
// Confetti for the level's end: two fountains of coloured chips shot up from the lower corners of
// the view, drawn by a particle burst on the same object. The object rides on the camera, a few
// units in front of it, so the chips fly across whatever the camera looks at. The countdown label
// and the win panel play it.

#include "platform/core/Component.h"

namespace engine {
class ParticleBurst;
}

namespace game {

class ConfettiBurst : public engine::Component {
 public:
  static constexpr int kChipsPerColour = 14;  // five colours, two fountains: 140 chips a burst
  static constexpr float kSpread = 2.6f;      // world units left and right of the view's middle
  static constexpr float kDrop = 2.2f;        // ... and below it, where the fountains start
  static constexpr float kSpeed = 9.f;        // units per second: the chips reach the top of the view
  static constexpr float kLifetime = 2.2f;    // seconds; they shrink away as they fall
  static constexpr float kGravity = 9.f;      // units per second squared

  engine::ParticleBurst* particles = nullptr;

  void Play();
};

}  // namespace game
