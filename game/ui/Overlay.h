#pragma once
// Fades a canvas group in or out: Show() or Activate(true) toward alpha 1, Hide() or
// Activate(false) toward 0. Each frame the alpha moves by an eased share of what is left, so it
// starts gently and lands on the target after the change duration. A new target during a fade
// restarts the ease from the alpha shown at that moment, in the same running fade. At rest it
// starts from whatever alpha the group has.

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace engine {
class CanvasGroup;
}

namespace game {

class Overlay : public engine::Component {
 public:
  engine::CanvasGroup* _canvasGroup = nullptr;  // the group on this object when left empty
  float _changeDuration = 0.2f;                 // seconds

  void Activate(bool state);
  void Show() { Activate(true); }
  void Hide() { Activate(false); }

  float currentAlpha() const { return _currentAlpha; }
  float targetAlpha() const { return _targetAlpha; }
  bool isChangingState() const { return _isChangingState; }

 protected:
  void Awake() override;

 private:
  void TryChange();
  engine::Routine Fade();

  float _currentAlpha = 0.f;
  float _targetAlpha = 0.f;
  float _progress = 0.f;
  bool _isChangingState = false;
  engine::RoutineHandle _fade;
};

}  // namespace game
