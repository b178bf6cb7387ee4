#pragma once
// A fill bar: SetProgress(0..1) sets how much of it is filled and, with useGradient, colours the
// fill from a gradient at that value. It drives an interface image's fill amount (a bar on the
// HUD or over a station pinned to the screen) and/or, for bars that stand in the world, a fill box
// that shrinks along its local Z toward its rear end. Tools and the wagon station call it.

#include "game/ui/ColorGradient.h"
#include "platform/core/Component.h"

namespace engine {
class Image;
class MeshRenderer;
class Transform;
}  // namespace engine

namespace game {

class ProgressBar : public engine::Component {
 public:
  engine::Image* progress = nullptr;  // interface image with a fill method; its fillAmount shows the value
  bool useGradient = false;
  ColorGradient gradient;

  // World form (optional): the fill box, its full length along local Z, and its renderer for the colour.
  engine::Transform* worldFill = nullptr;
  float worldFillLength = 1.f;
  engine::MeshRenderer* worldFillRenderer = nullptr;

  void SetProgress(float value);
  float value() const { return _value; }

 private:
  float _value = 1.f;
};

}  // namespace game
