#pragma once
// A tappable interface element: a pointer pressed and released on it raises onClick, whose
// handlers run in the order they subscribed. The interface system routes the pointer to it
// through any raycast-target graphic on its object or below it. When not interactable (itself or
// through a CanvasGroup above it) it still catches the pointer but runs nothing.

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace engine {

class Button final : public Component {
 public:
  Event<> onClick;
  bool interactable = true;
  float pressedScale = 1.f;  // scale while held down; 1 leaves the scale alone

  // Runs the click handlers if the button is interactable and active; what a completed tap calls.
  void Click();
  bool pressed() const { return _pressed; }

 protected:
  void OnDisable() override;

 private:
  friend class UiSystem;
  void SetPressed(bool pressed);

  glm::vec3 _restScale{1.f};
  bool _pressed = false;
};

}  // namespace engine
