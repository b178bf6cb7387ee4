#pragma once
// Tints a set of interface images between a normal and a "hidden" colour: Show() or
// Activate(true) fades them to the normal colour, Hide() or Activate(false) to the hidden one,
// easing over the fade duration. A button that greys out when unaffordable uses it; a switch
// during a fade carries on from the colour shown at that moment.

#include <vector>

#include <glm/vec4.hpp>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace engine {
class Image;
}

namespace game {

class ButtonActivity : public engine::Component {
 public:
  static constexpr float kSameColor = 1e-10f;  // squared distance of two colours taken as equal

  std::vector<engine::Image*> _imagesToFade;
  float _fadeDuration = 0.2f;  // seconds
  float _normalAlpha = 1.f;    // recorded as targets; the colours carry what is shown
  float _hidedAlpha = 0.7f;
  glm::vec4 _normalColor{1.f};
  glm::vec4 _hidedColor{1.f};

  void Activate(bool state);
  void Show() { Activate(true); }
  void Hide() { Activate(false); }

  glm::vec4 currentColor() const { return _currentColor; }
  float targetAlpha() const { return _targetAlpha; }
  bool isChangingState() const { return _isChangingState; }

 private:
  void TryChange();
  engine::Routine Fade();

  float _currentAlpha = 1.f, _startAlpha = 1.f, _targetAlpha = 1.f;
  glm::vec4 _currentColor{0.f};  // transparent black until the first fade
  glm::vec4 _startColor{0.f};
  glm::vec4 _targetColor{0.f};
  float _progress = 0.f;
  bool _isChangingState = false;
  engine::RoutineHandle _fade;
};

}  // namespace game
