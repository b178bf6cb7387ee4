#pragma once
// Confetti over an interface panel: Play() throws paper chips, stars and diamonds up from a point
// near the top of the panel; they tumble, sway and fall out of sight in a few seconds. The chips
// are images under this object, made on the first Play and reused; the win panel plays it.

#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/core/ObjectId.h"

namespace game {

class PanelConfetti : public engine::Component {
 public:
  static constexpr int kPieces = 70;            // enough to fill a phone's width, few enough to draw cheaply
  static constexpr float kGravity = 1500.f;     // reference pixels per second squared
  static constexpr float kLifetime = 3.2f;      // seconds; the last quarter fades out
  static constexpr float kBurstY = -330.f;      // reference pixels below the top edge: behind the title

  void Play();
  bool playing() const { return _playing; }

 protected:
  void Update() override;

 private:
  struct Piece {
    engine::ObjectId id;
    glm::vec2 position{0.f};
    glm::vec2 velocity{0.f};
    float angle = 0.f;
    float spin = 0.f;       // degrees per second
    float swayPhase = 0.f;  // radians
    float alpha = 1.f;
  };
  void Build();

  std::vector<Piece> _pieces;
  float _age = 0.f;
  bool _playing = false;
};

}  // namespace game
