/*
 * Turns the program's arguments into Options, or into one line that says what is wrong with them.
 * Parse looks for help and version first, then walks the arguments, finds each in the kFlags table
 * and passes it on to ApplyValue, or to ApplySwitch when it comes without a value. Rules between
 * flags wait for CheckCombination at the end, because flags may come in any order. The helpers
 * report a problem as a returned string, empty when all is well, and the first problem ends the
 * parse.
 */
#include "platform/app/CommandLine.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <set>
#include <vector>

#include "platform/app/Printable.h"
#include "platform/core/FromChars.h"

namespace engine {
namespace {

// Identifies a row of kFlags; Parse also keeps a set of these to catch repeats. Count stands for
// the --count option and is not the number of enumerators.
enum class Flag {
  Headless,
  Frames,
  Seconds,
  FixedDt,
  Seed,
  DataDir,
  Offline,
  Size,
  Input,
  Screenshot,
  ScreenshotFrame,
  FrameStats,
  Autoplay,
  SimulateAds,
  CheckContent,
  Debug,
  Scene,
  Editor,
  Level,
  ImportImage,
  Colors,
  Map,
  LevelName,
  Numbers,
  Modifier,
  Count,
  Start,
};

// Parse decides how to read an argument from this row alone: an empty value text makes it a
// switch, so a flag that takes a value must have a text here.
struct FlagInfo {
  std::string_view name;
  Flag flag;
  std::string_view value;  // what the value should be, for messages; empty for a switch
  bool optionalValue = false;  // the next argument is its value unless it is a flag or missing
};

// --help and --version have no row because Parse answers them before it looks here. A new row also
// needs a case in ApplyValue or ApplySwitch, and in both when its value is optional, since their
// default branches accept a flag without storing anything.
constexpr FlagInfo kFlags[] = {
    {"--headless", Flag::Headless, ""},
    {"--frames", Flag::Frames, "a whole number of frames"},
    {"--seconds", Flag::Seconds, "a number of seconds"},
    {"--fixed-dt", Flag::FixedDt, "a number of seconds"},
    {"--seed", Flag::Seed, "a whole number from 0 to 18446744073709551615"},
    {"--data-dir", Flag::DataDir, "a folder"},
    {"--offline", Flag::Offline, ""},
    {"--size", Flag::Size, "WIDTHxHEIGHT, such as 720x1280"},
    {"--input", Flag::Input, "an input script file"},
    {"--screenshot", Flag::Screenshot, "an image file"},
    {"--screenshot-frame", Flag::ScreenshotFrame, "a whole number of frames"},
    {"--frame-stats", Flag::FrameStats, "a file"},
    {"--autoplay", Flag::Autoplay, "a player: expert, casual or holder", true},
    {"--simulate-ads", Flag::SimulateAds, ""},
    {"--check-content", Flag::CheckContent, ""},
    {"--debug", Flag::Debug, ""},
    {"--scene", Flag::Scene, "a scene: game or bezier-tracks"},
    {"--editor", Flag::Editor, "a level name", true},
    {"--level", Flag::Level, "a level name"},
    {"--import-image", Flag::ImportImage, "a PNG file"},
    {"--colors", Flag::Colors, ""},
    {"--map", Flag::Map, "a JSON file of colours"},
    {"--level-name", Flag::LevelName, "a level name"},
    {"--numbers", Flag::Numbers, "a text of numbers", true},
    {"--modifier", Flag::Modifier, "a number"},
    {"--count", Flag::Count, "a whole number from 0 to 100000"},
    {"--start", Flag::Start, "a number"},
};

// Names must match in full, so --frame does not find --frames. The pointer is into the constant
// table and stays valid; null means an unknown name.
const FlagInfo* FindFlag(std::string_view name) {
  for (const auto& info : kFlags)
    if (info.name == name) return &info;
  return nullptr;
}

// Succeeds when the whole text is one number that fits T: for "12x" the conversion stops at the x,
// short of the end, and the result is empty rather than 12.
template <class T>
std::optional<T> ParseNumber(std::string_view text) {
  T value{};
  const char* end = text.data() + text.size();
  auto [ptr, ec] = FromChars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  if constexpr (std::is_floating_point_v<T>) {
    // A NaN compares false with both bounds, so it would pass the range checks in ApplyValue if it
    // were let through here.
    if (!std::isfinite(value)) return std::nullopt;
  }
  return value;
}

// The table's value text completes the sentence: --frames abc gives "loopline: --frames needs a
// whole number of frames, got 'abc'".
std::string Malformed(const FlagInfo& info, std::string_view value) {
  return fmt::format("loopline: {} needs {}, got '{}'", info.name, info.value, Printable::Of(value));
}

// A value of the right form outside the bounds that a real run can use.
template <class T>
std::string OutOfBounds(const FlagInfo& info, T low, T high, std::string_view unit, std::string_view value) {
  // The unit follows the upper bound directly, so a caller passes it with its own leading space,
  // as in " seconds", or empty.
  return fmt::format("loopline: {} must be from {} to {}{}, got '{}'", info.name, low, high, unit,
                     Printable::Of(value));
}

// Splits at the first small x: "720x1280" gives 720 and 1280, while "720x1280x2" leaves "1280x2"
// for the height, which ParseNumber refuses. How large or small a side may be is checked in
// ApplyValue.
std::optional<WindowSize> ParseSize(std::string_view text) {
  auto x = text.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  auto width = ParseNumber<int>(text.substr(0, x));
  auto height = ParseNumber<int>(text.substr(x + 1));
  if (!width || !height) return std::nullopt;
  return WindowSize{*width, *height};
}

// Stores one flag's value; returns the error line, empty when the value is good.
std::string ApplyValue(const FlagInfo& info, std::string_view value, Options& options) {
  switch (info.flag) {
    case Flag::Frames:
    case Flag::ScreenshotFrame: {
      auto frames = ParseNumber<std::int64_t>(value);
      if (!frames) return Malformed(info, value);
      // Frames are counted from 1 here, so 0 is out of bounds for both flags.
      if (*frames < 1 || *frames > CommandLine::kMaxFrames)
        return OutOfBounds<std::int64_t>(info, 1, CommandLine::kMaxFrames, "", value);
      (info.flag == Flag::Frames ? options.frames : options.screenshotFrame) = *frames;
      return {};
    }
    case Flag::Seconds: {
      auto seconds = ParseNumber<double>(value);
      if (!seconds) return Malformed(info, value);
      if (*seconds < CommandLine::kMinSeconds || *seconds > CommandLine::kMaxSeconds)
        return OutOfBounds(info, CommandLine::kMinSeconds, CommandLine::kMaxSeconds, "", value);
      options.seconds = *seconds;
      return {};
    }
    case Flag::FixedDt: {
      auto dt = ParseNumber<double>(value);
      if (!dt) return Malformed(info, value);
      if (*dt < CommandLine::kMinFixedDt || *dt > CommandLine::kMaxFixedDt)
        return OutOfBounds(info, CommandLine::kMinFixedDt, CommandLine::kMaxFixedDt, " seconds", value);
      options.fixedDt = *dt;
      // Kept apart from the value, so that a frame time given explicitly can be told from the
      // default even when the two are equal.
      options.fixedDtGiven = true;
      return {};
    }
    case Flag::Seed: {
      auto seed = ParseNumber<std::uint64_t>(value);
      if (!seed) return Malformed(info, value);
      options.seed = *seed;
      return {};
    }
    case Flag::Size: {
      auto size = ParseSize(value);
      if (!size) return Malformed(info, value);
      // Both sides share the same bounds, and one message covers them, so the whole text such as
      // 720x1 is shown whichever side is wrong.
      auto inRange = [](int side) {
        return side >= CommandLine::kMinWindowSide && side <= CommandLine::kMaxWindowSide;
      };
      if (!inRange(size->width) || !inRange(size->height))
        return fmt::format("loopline: --size needs both sides from {} to {}, got '{}'",
                           CommandLine::kMinWindowSide, CommandLine::kMaxWindowSide, Printable::Of(value));
      options.size = *size;
      return {};
    }
    case Flag::DataDir:
    case Flag::Input:
    case Flag::Screenshot:
    case Flag::FrameStats: {
      // An empty value does get this far, from --input= or from an empty quoted argument, and is
      // refused here rather than stored as if the flag had not been given.
      if (value.empty()) return fmt::format("loopline: {} needs {}", info.name, info.value);
      std::string& target = info.flag == Flag::DataDir      ? options.dataDir
                            : info.flag == Flag::Input      ? options.inputFile
                            : info.flag == Flag::FrameStats ? options.frameStatsFile
                                                            : options.screenshotFile;
      target = std::string(value);
      return {};
    }
    case Flag::Editor:
    case Flag::Level:
    case Flag::ImportImage:
    case Flag::Map:
    case Flag::LevelName: {
      if (value.empty()) return fmt::format("loopline: {} needs {}", info.name, info.value);
      // Or-ed with the old value because --level shares this case: in --editor --level NAME the
      // second flag must not switch the editor off again.
      options.editor = options.editor || info.flag == Flag::Editor;
      std::string& target = info.flag == Flag::ImportImage ? options.importImage
                            : info.flag == Flag::Map       ? options.colourMap
                            : info.flag == Flag::LevelName ? options.levelName
                                                           : options.level;
      // --editor NAME and --level NAME both store into options.level, and as they are different
      // flags the repeat check in Parse does not catch the pair. A bare --editor stores no name,
      // so it can be combined with --level.
      if ((info.flag == Flag::Level || info.flag == Flag::Editor) && !target.empty())
        return "loopline: --level and --editor NAME name the level twice";
      target = std::string(value);
      return {};
    }
    case Flag::Numbers:
      // An empty text, from --numbers=, leaves the same state as a bare --numbers, and
      // CheckToolCombination then asks for --count or --start.
      options.numbers = std::string(value);
      return {};
    case Flag::Modifier:
    case Flag::Start: {
      auto number = ParseNumber<double>(value);
      if (!number) return Malformed(info, value);
      (info.flag == Flag::Modifier ? options.modifier : options.start) = *number;
      return {};
    }
    case Flag::Count: {
      auto count = ParseNumber<std::int64_t>(value);
      // The table's text for --count already states the range, so a count outside it gets the same
      // message as one that is not a number. That text is written by hand and has to change
      // together with kMaxCount.
      if (!count || *count < 0 || *count > CommandLine::kMaxCount) return Malformed(info, value);
      options.count = *count;
      return {};
    }
    case Flag::Autoplay: {
      // A name that is not in the list leaves the persona as it was, so the comparison below finds
      // it different from the value and reports it. --scene works the same way.
      for (std::string_view name : CommandLine::kPersonas)
        if (value == name) options.autoplayPersona = std::string(value);
      options.autoplay = true;
      return options.autoplayPersona == value ? std::string() : Malformed(info, value);
    }
    case Flag::Scene: {
      for (std::string_view name : CommandLine::kScenes)
        if (value == name) options.scene = std::string(value);
      return options.scene == value ? std::string() : Malformed(info, value);
    }
    // Reached by switches alone, which Parse hands to ApplySwitch instead.
    default:
      return {};
  }
}

// Besides the plain switches this takes the flags with an optional value, --autoplay, --editor and
// --numbers, when they are given bare.
void ApplySwitch(Flag flag, Options& options) {
  switch (flag) {
    case Flag::Headless:
      options.headless = true;
      break;
    case Flag::Offline:
      options.offline = true;
      break;
    case Flag::Autoplay:
      options.autoplay = true;
      break;
    case Flag::SimulateAds:
      options.simulateAds = true;
      break;
    case Flag::CheckContent:
      options.checkContent = true;
      break;
    case Flag::Debug:
      options.debug = true;
      break;
    case Flag::Editor:
      options.editor = true;
      break;
    case Flag::Numbers:
      // Present but empty, which differs from absent: it records that --numbers was given without
      // a text.
      options.numbers = std::string();
      break;
    case Flag::Colors:
      options.colors = true;
      break;
    default:
      break;
  }
}

// Rules that tie flags together, checked once every flag is read.
std::string CheckToolCombination(const Options& options) {
  if (!options.importImage.empty()) {
    // True when both are given or neither is, so exactly one must be there. With --colors alone it
    // compares true with false and passes; with neither it compares false with false and fails.
    if (options.colors == !options.colourMap.empty())
      return "loopline: --import-image needs either --colors or --map COLOURS.json";
    if (options.colors && !options.levelName.empty()) return "loopline: --level-name goes with --map, not --colors";
    if (!options.colourMap.empty() && options.levelName.empty())
      return "loopline: --import-image with --map needs --level-name NAME to save the layout under";
  } else if (options.colors || !options.colourMap.empty() || !options.levelName.empty()) {
    // Names the first of the three that was given, so the message points at a flag the user typed.
    return fmt::format("loopline: {} needs --import-image FILE.png",
                       options.colors ? "--colors" : !options.colourMap.empty() ? "--map" : "--level-name");
  }
  if (!options.numbers && (options.modifier || options.count || options.start))
    return fmt::format("loopline: {} needs --numbers",
                       options.modifier ? "--modifier" : options.count ? "--count" : "--start");
  // This check and the next leave two ways to use --numbers: with a text, or bare with --count,
  // --start or both. --modifier is allowed with either.
  if (options.numbers && !options.numbers->empty() && (options.count || options.start))
    return "loopline: --numbers takes either a text of numbers or --count and --start, not both";
  if (options.numbers && options.numbers->empty() && !options.count && !options.start)
    return "loopline: --numbers needs a text of numbers, such as \"12 7 300\", or --count N and --start S";
  if (options.numbers && !options.importImage.empty())
    return "loopline: --numbers and --import-image are separate tools; give one";
  return {};
}

// Reports one problem at a time, the first in this order, with the tool flags ahead of the flags
// of a run.
std::string CheckCombination(const Options& options) {
  if (auto error = CheckToolCombination(options); !error.empty()) return error;
  if (options.frames && options.seconds) return "loopline: --frames and --seconds cannot be used together";
  if (options.headless && !options.screenshotFile.empty())
    return "loopline: --screenshot needs a window, and a headless run draws nothing";
  if (options.screenshotFrame && options.screenshotFile.empty())
    return "loopline: --screenshot-frame needs --screenshot FILE";
  // The last frame itself is allowed: with --frames 600, --screenshot-frame 600 passes and 601 is
  // refused. Without --frames there is no frame count to compare with.
  if (options.screenshotFrame && options.frames && *options.screenshotFrame > *options.frames)
    return fmt::format("loopline: --screenshot-frame {} comes after the last frame (--frames {})",
                       *options.screenshotFrame, *options.frames);
  return {};
}

// Starts from a fresh result, so the options read before the error are not handed on half filled.
ParsedCommandLine Failed(std::string error) {
  ParsedCommandLine result;
  result.error = std::move(error);
  return result;
}

}  // namespace

ParsedCommandLine CommandLine::Parse(std::span<const std::string_view> args) {
  ParsedCommandLine result;
  // Help is looked for over all the arguments before anything is checked, so --frames abc --help
  // still shows the help instead of an error.
  for (auto arg : args) {
    if (arg == "--help" || arg == "-h") {
      result.options.help = true;
      return result;
    }
  }
  // A second pass, not a test in the loop above, so that help wins over --version whichever comes
  // first.
  for (auto arg : args) {
    if (arg == "--version") {
      result.options.version = true;
      return result;
    }
  }
  std::set<Flag> seen;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    // Values are consumed together with their flag further down, so what arrives here without two
    // dashes belongs to no flag.
    if (!arg.starts_with("--"))
      return Failed(fmt::format("loopline: unexpected argument '{}' (see --help)", Printable::Of(arg)));
    std::optional<std::string_view> attached;  // the value of --name=value
    // Splits at the first equals sign, so later ones stay in the value: --data-dir=a=b gives
    // "a=b". The name has to be cut off before the lookup, which compares whole names.
    if (auto equals = arg.find('='); equals != std::string_view::npos) {
      attached = arg.substr(equals + 1);
      arg = arg.substr(0, equals);
    }
    const FlagInfo* info = FindFlag(arg);
    if (!info) return Failed(fmt::format("loopline: unknown option '{}' (see --help)", Printable::Of(arg)));
    // Keyed on the flag and not on the text, so --seed 1 --seed=2 counts as a repeat.
    if (!seen.insert(info->flag).second)
      return Failed(fmt::format("loopline: {} is given twice", info->name));
    // This has to come before the value is looked for below, where a missing one is an error. In
    // --numbers --count 5 the next argument starts with two dashes, so --numbers is taken as bare.
    if (info->optionalValue && !attached && (i + 1 >= args.size() || args[i + 1].starts_with("--"))) {
      ApplySwitch(info->flag, result.options);
      continue;
    }
    if (info->value.empty()) {
      // attached is set even when nothing follows the equals sign, so --debug= is refused as well.
      if (attached)
        return Failed(fmt::format("loopline: {} takes no value, got '{}'", info->name, Printable::Of(*attached)));
      ApplySwitch(info->flag, result.options);
      continue;
    }
    std::string_view value;
    if (attached) {
      value = *attached;
    } else if (i + 1 < args.size() && !args[i + 1].starts_with("--")) {
      // Advancing i here keeps the loop from reading the value as an argument of its own. A single
      // dash does not make a flag, so --start -3 passes "-3" on; a value that begins with two
      // dashes has to be attached with an equals sign.
      value = args[++i];
    } else {
      return Failed(fmt::format("loopline: {} needs {}", info->name, info->value));
    }
    if (auto error = ApplyValue(*info, value, result.options); !error.empty())
      return Failed(std::move(error));
  }
  if (auto error = CheckCombination(result.options); !error.empty()) return Failed(std::move(error));
  return result;
}

// Skips argv[0], the program's name. The views point into argv, but ApplyValue stores texts as
// strings of its own, so the result does not depend on the vector or on argv afterwards.
ParsedCommandLine CommandLine::Parse(int argc, const char* const* argv) {
  std::vector<std::string_view> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return Parse(std::span<const std::string_view>(args));
}

std::string CommandLine::Usage() {
  // The limits fill the placeholders by position, so their order at the end must follow the text.
  // The flags are listed by hand, apart from kFlags, and a change to the table has to be repeated
  // here. A literal brace in the text would have to be doubled for fmt.
  return fmt::format(
      "usage: loopline [--headless] [--frames N | --seconds S] [--fixed-dt SEC] [--seed N]\n"
      "                [--data-dir DIR] [--offline] [--size WxH] [--input FILE]\n"
      "                [--screenshot FILE [--screenshot-frame N]] [--frame-stats FILE]\n"
      "                [--autoplay[=NAME]] [--simulate-ads]\n"
      "                [--check-content] [--debug] [--scene NAME] [--help] [--level NAME]\n"
      "                [--version]\n"
      "       loopline --editor [NAME]\n"
      "       loopline [--editor] --import-image FILE.png (--colors | --map COLOURS.json --level-name NAME)\n"
      "       loopline --numbers \"12 7 300\" [--modifier M]\n"
      "       loopline --numbers --count N [--start S] [--modifier M]\n"
      "\n"
      "  --headless             run without a window, with a fixed frame time\n"
      "  --frames N             stop after N frames, 1..{}\n"
      "  --seconds S            stop after S seconds of run time, {}..{}; not with --frames\n"
      "  --fixed-dt SEC         frame time of a headless run, {}..{} (default 1/60); with a window,\n"
      "                         every frame lasts SEC too, whatever the clock says\n"
      "  --seed N               seed of the random generator, 0..2^64-1 (default: random)\n"
      "  --data-dir DIR         keep saves and preferences in DIR (default: the per-user folder)\n"
      "  --offline              behave as if there were no internet connection\n"
      "  --size WxH             window size in pixels, each side {}..{} (default portrait)\n"
      "  --input FILE           replay the input script FILE\n"
      "  --screenshot FILE      write a PNG screenshot to FILE at the end of the run (not headless)\n"
      "  --screenshot-frame N   take the screenshot after frame N instead\n"
      "  --frame-stats FILE     write the run's frame statistics to FILE as JSON at the end\n"
      "  --autoplay[=NAME]      let the built-in player play: expert (default), casual or holder\n"
      "  --simulate-ads         show the stand-in interstitial (default: no ad is ever available)\n"
      "  --check-content        load and check all content, then exit\n"
      "  --debug                draw the debug lines and labels\n"
      "  --scene NAME           build the scene NAME: game (default) or bezier-tracks\n"
      "  --level NAME           play the layout NAME (the data folder's before the shipped one)\n"
      "  --editor [NAME]        edit the layout NAME (default Level1) in the level editor\n"
      "  --import-image FILE    a PNG of the field: --colors lists its colours; --map COLOURS.json\n"
      "                         --level-name NAME makes a layout of it and saves it as NAME\n"
      "  --numbers [TEXT]       print TEXT's numbers (or --count of them from --start, each\n"
      "                         --modifier times the last) as doubles, floats and whole numbers\n"
      "  --help                 print this text\n"
      "  --version              print the game's version\n"
      "\n"
      "A value can also be attached: --frames=600. Exit status: 0 normal end, 1 content or runtime\n"
      "error, 2 bad arguments or input.\n",
      kMaxFrames, kMinSeconds, kMaxSeconds, kMinFixedDt, kMaxFixedDt, kMinWindowSide, kMaxWindowSide);
}

}  // namespace engine
