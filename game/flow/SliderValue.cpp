/*
 * Awake finds the label and subscribes to the slider, both OnEnable and slider changes go through
 * the virtual ChangeValue, and OnDestroy ends the subscription.
 */
#include "game/flow/SliderValue.h"

#include <fmt/format.h>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace game {

void SliderValue::Awake() {
  _text = gameObject().GetComponent<engine::Text>();
  // `slider` has to be set before this runs, or later changes never reach the label.
  if (!slider) return;
  _sliderId = slider->gameObject().id();
  _changed = slider->onValueChanged.Subscribe([this](float value) { ChangeValue(value); });
}

void SliderValue::OnEnable() {
  if (slider) ChangeValue(slider->value());
}

void SliderValue::OnDestroy() {
  if (!_changed) return;
  // The slider may be destroyed first, so it is looked up by id and not through the stored
  // pointer.
  if (engine::GameObject* object = scene().Find(_sliderId))
    if (auto* found = object->GetComponent<engine::Slider>()) found->onValueChanged.Unsubscribe(_changed);
}

void SliderValue::ChangeValue(float value) {
  if (_text) _text->text = fmt::format("{:.1f}", value);
}

}  // namespace game
