/*
 * Passes a click on only while the button is interactable and active, and multiplies the object's
 * scale by pressedScale while it is held.
 */
#include "platform/ui/Button.h"

#include "platform/core/Transform.h"

namespace engine {

void Button::Click() {
  if (!interactable || !isActiveAndEnabled()) return;
  onClick.Raise();
}

void Button::OnDisable() { SetPressed(false); }

void Button::SetPressed(bool pressed) {
  // A repeated press must not save the already scaled size as the rest scale.
  if (pressed == _pressed) return;
  _pressed = pressed;
  if (pressedScale == 1.f) return;
  if (pressed) {
    _restScale = transform().localScale();
    transform().SetLocalScale(_restScale * pressedScale);
  } else {
    transform().SetLocalScale(_restScale);
  }
}

}  // namespace engine
