#pragma once
// Reads the game's command line into Options, the one record of how this run should go (headless
// or windowed, how long, which seed, where saves go, which input script). main() calls Parse once
// at start-up; a bad command line comes back as a one-line error, and main() prints it and exits
// with status 2.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

struct WindowSize {
  int width = 0;
  int height = 0;
};

struct Options {
  bool headless = false;
  std::optional<std::int64_t> frames;           // stop after this many frames
  std::optional<double> seconds;                // stop after this much run time; never together with frames
  double fixedDt = 1.0 / 60.0;                  // headless frame time in seconds
  std::optional<std::uint64_t> seed;            // absent: a random seed
  std::string dataDir;                          // empty: SDL's per-user folder
  bool offline = false;                         // report no internet connection
  std::optional<WindowSize> size;               // absent: the default portrait window
  std::string inputFile;                        // empty: no input script
  std::string screenshotFile;                   // empty: no screenshot
  std::optional<std::int64_t> screenshotFrame;  // absent: the screenshot is taken at the end of the run
  bool autoplay = false;
  bool checkContent = false;  // load and check all content, then exit
  bool debug = false;         // debug drawing on
  bool help = false;          // print Usage() and exit 0; nothing else is checked
};

struct ParsedCommandLine {
  Options options;
  std::string error;  // one line, empty when the command line is good
  bool ok() const { return error.empty(); }
};

class CommandLine {
 public:
  static constexpr int kMinWindowSide = 64;    // smaller than this and the interface cannot lay out
  static constexpr int kMaxWindowSide = 8192;  // past any real screen; keeps a screenshot buffer bounded

  // `args` excludes the program name.
  static ParsedCommandLine Parse(std::span<const std::string_view> args);
  static ParsedCommandLine Parse(int argc, const char* const* argv);
  static std::string Usage();
};

}  // namespace engine
