#pragma once
// A label: UTF-8 text drawn in its object's interface rectangle with a colour, a size in
// reference pixels and an alignment. The interface system hands it to the renderer as a text run;
// labels let the pointer through unless raycastTarget is set. Alpha tweens fade its colour.

#include <string>

#include <glm/vec4.hpp>

#include "platform/core/Component.h"
#include "platform/core/Tween.h"
#include "platform/ui/UiDrawList.h"

namespace engine {

class Text final : public Component, public IAlphaTarget {
 public:
  std::string text;
  glm::vec4 color{1.f};
  float fontSize = 48.f;  // reference pixels: the height of one line
  TextAlign align = TextAlign::Center;
  bool raycastTarget = false;

  float GetAlpha() const override { return color.a; }
  void SetAlpha(float alpha) override { color.a = alpha; }
};

}  // namespace engine
