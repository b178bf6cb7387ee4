#pragma once
// The root of one interface tree: everything under this object is laid out against a reference
// size scaled to the window ("match width or height", as a canvas scaler does) and drawn in
// hierarchy order. It registers itself with the scene's UiSystem while enabled; canvases with a
// higher sortOrder draw over lower ones. A canvas below another canvas starts a layer of its own.

#include <glm/vec2.hpp>

#include "platform/core/Component.h"

namespace engine {

class Canvas final : public Component {
 public:
  static constexpr glm::vec2 kReferenceSize{1080.f, 1920.f};  // a portrait phone in full HD

  glm::vec2 referenceSize = kReferenceSize;
  // 0 scales with the window's width, 1 with its height, between blends the two (in log space).
  float matchWidthOrHeight = 0.5f;
  int sortOrder = 0;

  // Window pixels per reference pixel for this window.
  float ScaleFactor(glm::vec2 windowSize) const {
    return ScaleFactor(windowSize, referenceSize, matchWidthOrHeight);
  }
  static float ScaleFactor(glm::vec2 windowSize, glm::vec2 referenceSize, float matchWidthOrHeight);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
