#pragma once
// One pooled particle effect of the resource field: a ParticleBurst with the settings of one kind
// of burst (chips flying off a struck vein, the burst of a vein used up) and its start colour.
// Playing emits one burst at the object's position, pushed a little along its forward so a turned
// impact spray comes out of the side the blow came from. The effect pools make and reuse these.

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Component.h"

namespace engine {
class ParticleBurst;
}

namespace game {

class VeinParticleEffect : public engine::Component {
 public:
  struct Settings {
    int count = 12;             // particles per burst
    float speed = 3.f;          // units per second at birth
    float lifetime = 0.8f;      // seconds; below the pools' 2-second return so a burst ends before reuse
    float gravity = 9.8f;       // units per second squared
    float startSize = 0.18f;    // world units
    float upwardBias = 0.6f;    // 0: a sphere of directions, 1: straight up
    float forwardOffset = 0.f;  // units along the object's forward the burst starts at
    glm::vec3 color{1.f};       // start colour until a spawn sets one (sprays never do)
  };

  static constexpr glm::vec4 kWhite{1.f};

  VeinParticleEffect() = default;
  explicit VeinParticleEffect(Settings settings) : settings(settings), startColor(settings.color, 1.f) {}

  Settings settings;
  glm::vec4 startColor = kWhite;
  engine::ParticleBurst* burst = nullptr;  // on the same object; found at creation when not set
  int playCount = 0;                       // bursts played since creation

  void Play();

 protected:
  void Awake() override;
};

}  // namespace game
