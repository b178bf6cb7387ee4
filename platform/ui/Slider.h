#pragma once
// A horizontal value slider: a value between minValue and maxValue (optionally whole numbers),
// set by code or by pressing and dragging the pointer across its rectangle, left = min and
// right = max. Every change raises onValueChanged with the new value. It shows the value through
// an optional fill image (its fill amount) and an optional handle (its horizontal anchors).

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"

namespace engine {

class Image;
class RectTransform;

class Slider final : public Component {
 public:
  Event<float> onValueChanged;
  float minValue = 0.f;
  float maxValue = 1.f;
  bool wholeNumbers = false;  // values snap to the nearest whole number, halves to even
  bool interactable = true;

  float value() const { return _value; }
  // Clamps (and snaps) the value; raises onValueChanged when it changed.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  float normalizedValue() const;

  // The images that show the value; they should sit below the slider.
  void SetFillImage(Image* image);
  void SetHandle(RectTransform* handle);

 private:
  friend class UiSystem;
  // The value under a window point, from the slider's own rectangle.
  void DragTo(glm::vec2 windowPoint);
  float Constrain(float value) const;
  void UpdateVisuals();

  float _value = 0.f;
  ObjectId _fill;
  ObjectId _handle;
};

}  // namespace engine
