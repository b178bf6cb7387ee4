#include "game/common/NumberFormat.h"

#include <fmt/format.h>

namespace game {

std::string NumberFormat::Counter(float value) {
  // fmt rounds to nearest with halves to even on the exact binary value, and never uses a locale.
  if (value >= 1000000.f) return fmt::format("{:.1f}M", value / 1000000.f);
  if (value >= 1000.f) return fmt::format("{:.1f}千", value / 1000.f);
  return fmt::format("{:.0f}", value);
}

}  // namespace game
