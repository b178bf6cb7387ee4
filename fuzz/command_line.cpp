// Fuzzes the command-line parser. The input bytes are split at NUL bytes into the arguments after
// the program name (NUL is the one byte an argument cannot hold). Besides the sanitizers' checks
// it holds the parser to what main() relies on: either options or one error line, and options
// that passed are within the ranges the run loop assumes.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/app/CommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr std::size_t kMaxArguments = 64;  // far more than any real command line; keeps runs fast
  std::vector<std::string> words(1, "loopline");
  std::string word;
  for (std::size_t i = 0; i < size && words.size() <= kMaxArguments; ++i) {
    if (data[i] == 0) {
      words.push_back(word);
      word.clear();
    } else {
      word += static_cast<char>(data[i]);
    }
  }
  if (size > 0 && words.size() <= kMaxArguments) words.push_back(word);
  std::vector<const char*> argv;
  for (const std::string& w : words) argv.push_back(w.c_str());
  argv.push_back(nullptr);

  const engine::ParsedCommandLine parsed =
      engine::CommandLine::Parse(static_cast<int>(words.size()), argv.data());
  if (!parsed.ok()) {
    if (!parsed.error.starts_with("loopline: ")) __builtin_trap();
    return 0;
  }
  const engine::Options& o = parsed.options;
  if (o.help) return 0;  // nothing else is checked then
  if (o.frames && o.seconds) __builtin_trap();
  if (o.frames && *o.frames < 1) __builtin_trap();
  if (o.seconds && !(std::isfinite(*o.seconds) && *o.seconds > 0.0)) __builtin_trap();
  if (!(std::isfinite(o.fixedDt) && o.fixedDt > 0.0 && o.fixedDt <= 1.0)) __builtin_trap();
  if (o.size) {
    const auto inRange = [](int side) {
      return side >= engine::CommandLine::kMinWindowSide && side <= engine::CommandLine::kMaxWindowSide;
    };
    if (!inRange(o.size->width) || !inRange(o.size->height)) __builtin_trap();
  }
  if (o.screenshotFrame && (o.screenshotFile.empty() || *o.screenshotFrame < 1)) __builtin_trap();
  if (o.screenshotFrame && o.frames && *o.screenshotFrame > *o.frames) __builtin_trap();
  return 0;
}
