#pragma once
// The countdown label of the level's end: hidden while the level is played, it slides down from
// above the top edge to targetY when the collection time starts, and fires the confetti. The level
// controller shows its object, calls Appear and writes the seconds left into textField.

#include <cstdint>

#include "platform/core/Component.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class ConfettiBurst;

class GoldenRush : public engine::Component {
 public:
  static constexpr float kSlideTime = 1.f;  // seconds of the slide in

  engine::Text* textField = nullptr;
  std::int32_t targetY = -340;  // reference pixels: the label's vertical position after the slide
  ConfettiBurst* _confetti = nullptr;

  // Slides the label to targetY (ease-out-cubic) and plays the confetti.
  void Appear();

 protected:
  void Awake() override;

 private:
  engine::RectTransform* _rectTransform = nullptr;
};

}  // namespace game
