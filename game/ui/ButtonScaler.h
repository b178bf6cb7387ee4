#pragma once
// Grows a button (or any interface object) in and shrinks it out: Activate(true) scales it to its
// normal scale and fades its canvas group to 1, Activate(false) to the hidden scale and alpha 0.
// The scale eases over the whole duration and the alpha arrives after two thirds of it. The menu
// and the stations switch their buttons with it; a new switch restarts from what is shown.

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace engine {
class CanvasGroup;
class LayoutElement;
class Transform;
}  // namespace engine

namespace game {

class ButtonScaler : public engine::Component {
 public:
  engine::LayoutElement* _layoutElement = nullptr;  // optional
  engine::CanvasGroup* _canvasGroup = nullptr;      // optional; the alpha is left alone without one
  engine::Transform* _objectToScale = nullptr;      // this object when left empty
  glm::vec3 _normalScale{1.f};                      // replaced by the object's scale at start (or at the first switch, if earlier)
  glm::vec3 _hidedScale{0.f};
  float _scaleDuration = 0.6f;                      // seconds

  // Switches to shown or hidden; nothing happens when it already is in that state.
  void Activate(bool state);
  // Scale in or out without the state check and without changing ObjectActive.
  void Show();
  void Hide();

  bool ObjectActive() const { return _objectActive; }
  bool scaling() const { return _scaling; }
  glm::vec3 targetScale() const { return _targetScale; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  void TakeNormalScale();
  void SetTargets(bool shown);
  void Restart();
  engine::Routine Scaling();

  glm::vec3 _targetScale{1.f};
  float _targetAlpha = 1.f;
  bool _objectActive = true;
  bool _normalTaken = false;
  bool _scaling = false;
  float _progress = 0.f;
  engine::RoutineHandle _scalingCorutine;
};

}  // namespace game
