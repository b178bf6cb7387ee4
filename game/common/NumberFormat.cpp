#include "game/common/NumberFormat.h"

#include <fmt/format.h>

#include "game/common/Strings.h"

namespace game {

std::string NumberFormat::Counter(float value) {
  const float step = Strings::Text(kStepKey) == "10000" ? 10000.f : 1000.f;
  // The largest unit the value reaches; a value is divided once it reaches a unit, so a value
  // just below the next unit shows as "1000.0K" rather than jumping early.
  const float units[] = {step, step * step, step * step * step};
  for (int i = 2; i >= 0; --i) {
    // fmt rounds to nearest with halves to even on the exact binary value, and never uses a locale.
    if (value >= units[i]) return Strings::Format(kUnitKeys[i], {fmt::format("{:.1f}", value / units[i])});
  }
  return fmt::format("{:.0f}", value);
}

}  // namespace game
