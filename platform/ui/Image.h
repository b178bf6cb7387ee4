#pragma once
// A coloured or sprite quad filling its object's interface rectangle, optionally drawn only in
// part (a fill bar or a progress ring) and with rounded corners. The interface system draws it
// and, when raycastTarget is set, lets it catch the pointer. Alpha tweens fade its colour.

#include <string>

#include <glm/vec4.hpp>

#include "platform/core/Component.h"
#include "platform/core/Tween.h"
#include "platform/ui/UiDrawList.h"

namespace engine {

class Image final : public Component, public IAlphaTarget {
 public:
  glm::vec4 color{1.f};
  std::string sprite;  // empty for a plain colour; names in docs/sprites.md
  FillMethod fillMethod = FillMethod::None;
  float fillAmount = 1.f;    // 0..1, used with a fill method
  float cornerRadius = 0.f;  // reference pixels
  bool raycastTarget = true;

  float GetAlpha() const override { return color.a; }
  void SetAlpha(float alpha) override { color.a = alpha; }
};

}  // namespace engine
