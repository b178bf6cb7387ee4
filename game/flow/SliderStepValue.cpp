/*
 * Replaces only the label's wording; SliderValue still does the listening, so position 5 with
 * `step` 6 reads "30".
 */
#include "game/flow/SliderStepValue.h"

#include <fmt/format.h>

#include "platform/ui/Text.h"

namespace game {

void SliderStepValue::ChangeValue(float value) {
  if (_text) _text->text = fmt::format("{:.0f}", value * static_cast<float>(step));
}

}  // namespace game
