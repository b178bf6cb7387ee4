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
  bool fixedDtGiven = false;                    // --fixed-dt was given: a windowed run's frames last fixedDt too
  std::optional<std::uint64_t> seed;            // absent: a random seed
  std::string dataDir;                          // empty: SDL's per-user folder
  bool offline = false;                         // report no internet connection
  std::optional<WindowSize> size;               // absent: the default portrait window
  std::string inputFile;                        // empty: no input script
  std::string screenshotFile;                   // empty: no screenshot
  std::optional<std::int64_t> screenshotFrame;  // absent: the screenshot is taken at the end of the run
  std::string frameStatsFile;                   // empty: no frame statistics written
  bool autoplay = false;
  std::string autoplayPersona = "expert";  // --autoplay=NAME: which built-in player (CommandLine::kPersonas)
  bool simulateAds = false;                // the desktop and web stand-ins show their interstitial
  bool checkContent = false;  // load and check all content, then exit
  bool debug = false;         // debug drawing on
  std::string scene = "game";  // which scene the composition root builds (CommandLine::kScenes)
  bool help = false;          // print Usage() and exit 0; nothing else is checked
  bool version = false;       // print the version and exit 0; nothing else is checked (but --help)
  // The level tools (docs/editor.md): the editor, the image import and the number lists.
  bool editor = false;                     // the level editor instead of the game
  std::string level;                       // the layout to play or edit (--level, --editor NAME); empty: Level1
  std::string importImage;                 // a PNG of the field to list colours of or to import
  bool colors = false;                     // list the image's colours
  std::string colourMap;                   // COLOURS.json: the colour of each template id
  std::string levelName;                   // the name the import saves its layout under
  std::optional<std::string> numbers;      // --numbers [TEXT]: print the number arrays
  std::optional<double> modifier;          // their modifier
  std::optional<std::int64_t> count;       // a generated list's length
  std::optional<double> start;             // a generated list's first number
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
  // Bounds of the run's length and frame time: every real run fits, and nothing outside them can
  // make a frame of zero seconds or a run that never ends.
  static constexpr std::int64_t kMaxFrames = 1'000'000'000;  // over 190 days at 60 frames a second
  static constexpr double kMinSeconds = 0.001;               // a run has at least one frame to draw
  static constexpr double kMaxSeconds = 10'000'000.0;        // about 116 days
  static constexpr double kMinFixedDt = 0.0001;              // 10 000 frames a second; still a float step
  static constexpr double kMaxFixedDt = 1.0;                 // one frame a second; frames cap at 0.1 s anyway
  static constexpr std::int64_t kMaxCount = 100000;          // --numbers --count: far past any table
  static constexpr std::string_view kScenes[] = {"game", "bezier-tracks"};  // what --scene can build
  static constexpr std::string_view kPersonas[] = {"expert", "casual", "holder"};  // what --autoplay=NAME plays

  // `args` excludes the program name.
  static ParsedCommandLine Parse(std::span<const std::string_view> args);
  static ParsedCommandLine Parse(int argc, const char* const* argv);
  static std::string Usage();
};

}  // namespace engine
