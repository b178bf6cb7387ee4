// Fuzzes the input-script parser with arbitrary file contents. Besides the sanitizers' checks it
// holds the parser to what its callers rely on: a script or one error line, never both; the error
// names the file and the line; the steps come in time order with finite, non-negative times.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/app/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const engine::ParsedInputScript parsed = engine::InputScript::Parse(text, "fuzz.txt");

  if (parsed.script.has_value() == !parsed.error.empty()) __builtin_trap();  // exactly one of the two
  if (!parsed.script) {
    if (!parsed.error.starts_with("fuzz.txt:")) __builtin_trap();
    if (parsed.error.find('\n') != std::string::npos) __builtin_trap();  // one line
    return 0;
  }
  double previous = 0.0;
  int previousLine = 0;
  for (const engine::ScriptStep& step : parsed.script->steps()) {
    if (!std::isfinite(step.time) || step.time < previous) __builtin_trap();
    if (step.line <= previousLine) __builtin_trap();
    if (step.action == engine::ScriptAction::Click &&
        !(std::isfinite(step.position.x) && std::isfinite(step.position.y) && step.position.x >= 0.f &&
          step.position.y >= 0.f))
      __builtin_trap();
    if (step.action == engine::ScriptAction::Key && !engine::InputScript::IsKnownKey(step.argument))
      __builtin_trap();
    previous = step.time;
    previousLine = step.line;
  }
  return 0;
}
