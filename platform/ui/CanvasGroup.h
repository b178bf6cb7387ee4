#pragma once
// Fades and gates a whole interface subtree: its alpha multiplies the alpha of everything drawn
// below it (nested groups multiply further), interactable switches the buttons and sliders below
// it, and blocksRaycasts lets the pointer through. A group faded to 0 stops catching the pointer.

#include "platform/core/Component.h"
#include "platform/core/Tween.h"

namespace engine {

class CanvasGroup final : public Component, public IAlphaTarget {
 public:
  float alpha = 1.f;
  bool interactable = true;
  bool blocksRaycasts = true;

  float GetAlpha() const override { return alpha; }
  void SetAlpha(float value) override { alpha = value; }
};

}  // namespace engine
