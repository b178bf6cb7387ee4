/*
 * Keeps a constrained value and shows it as a 0..1 share on the fill image and the handle. A drag
 * turns the pointer's x into a value and goes through SetValue, so it meets the same limits and
 * raises the same event as a change from code. The fill and handle are kept as object ids and
 * looked up at each update.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace engine {

void Slider::SetValue(float value) {
  const float constrained = Constrain(value);
  if (constrained == _value) return;
  _value = constrained;
  // The visuals are updated before the event, so handlers already see the new state.
  UpdateVisuals();
  onValueChanged.Raise(_value);
}

void Slider::SetValueWithoutNotify(float value) {
  _value = Constrain(value);
  UpdateVisuals();
}

float Slider::normalizedValue() const {
  // An empty range would divide by zero.
  if (maxValue == minValue) return 0.f;
  return std::clamp((_value - minValue) / (maxValue - minValue), 0.f, 1.f);
}

void Slider::SetFillImage(Image* image) {
  _fill = image ? image->gameObject().id() : ObjectId{};
  UpdateVisuals();
}

void Slider::SetHandle(RectTransform* handle) {
  _handle = handle ? handle->gameObject().id() : ObjectId{};
  UpdateVisuals();
}

void Slider::DragTo(glm::vec2 windowPoint) {
  const RectTransform* rect = gameObject().GetComponent<RectTransform>();
  if (!rect) return;
  const UiRect area = rect->rect();
  const float width = area.size().x;
  // A rectangle without width, as before the first layout pass, gives no position to measure.
  if (width <= 0.f) return;
  const float t = std::clamp((windowPoint.x - area.min.x) / width, 0.f, 1.f);
  SetValue(minValue + (maxValue - minValue) * t);
}

float Slider::Constrain(float value) const {
  // std::clamp needs its bounds in order, while minValue may be the larger one for a reversed
  // slider.
  const float low = std::min(minValue, maxValue);
  const float high = std::max(minValue, maxValue);
  float v = std::clamp(value, low, high);
  if (wholeNumbers) {
    const float lowWhole = std::ceil(low);
    const float highWhole = std::floor(high);
    // A range such as 0.2 to 0.8 holds no whole number (ceil gives 1, floor gives 0), so the value
    // stays unrounded.
    if (lowWhole <= highWhole) v = std::clamp(std::nearbyint(v), lowWhole, highWhole);
  }
  return v;
}

void Slider::UpdateVisuals() {
  const float t = normalizedValue();
  if (GameObject* fill = scene().Find(_fill))
    if (Image* image = fill->GetComponent<Image>()) image->fillAmount = t;
  if (GameObject* handle = scene().Find(_handle))
    if (RectTransform* rect = handle->GetComponent<RectTransform>()) rect->anchorMin.x = rect->anchorMax.x = t;
}

}  // namespace engine
