#pragma once
// The number beside a slider that counts in steps: the label shows the value times `step` as a
// whole number, as the start-health slider stores step x its position.

#include <cstdint>

#include "game/flow/SliderValue.h"

namespace game {

class SliderStepValue : public SliderValue {
 public:
  std::int32_t step = 6;

  void ChangeValue(float value) override;
};

}  // namespace game
