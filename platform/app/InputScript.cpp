/*
 * Turns the text of an input script into a list of timed steps and refuses the whole script at its
 * first bad line. Load reads the file and passes its text to Parse, which cuts it into lines and
 * words, checks the time itself and leaves the action and its arguments to ReadAction. The helpers
 * report a problem as plain text, and Parse puts the file name and line number in front. The
 * action table drives both the reading and the lookup of names.
 */
#include "platform/app/InputScript.h"

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <cmath>

#include "platform/app/AtomicFile.h"
#include "platform/app/CommandLine.h"
#include "platform/app/Printable.h"
#include "platform/core/FromChars.h"

namespace engine {
namespace {

struct ActionInfo {
  std::string_view name;
  ScriptAction action;
  int arguments;
};

// Looked up by name or by action, so the order of rows is free. A new action needs a row and a
// larger array size, its name in the "unknown action" message, and a case in ArgumentsWanted if it
// takes arguments. Two arguments mean a window pixel to ReadAction.
constexpr std::array<ActionInfo, 12> kActions{{
    {"hold", ScriptAction::Hold, 0},
    {"release", ScriptAction::Release, 0},
    {"key", ScriptAction::Key, 1},
    {"click", ScriptAction::Click, 2},
    {"pause", ScriptAction::Pause, 0},
    {"resume", ScriptAction::Resume, 0},
    {"focus-lost", ScriptAction::FocusLost, 0},
    {"focus-gained", ScriptAction::FocusGained, 0},
    {"quit", ScriptAction::Quit, 0},
    {"screenshot", ScriptAction::Screenshot, 1},
    {"right-click", ScriptAction::RightClick, 2},
    {"move", ScriptAction::Move, 2},
}};

constexpr std::string_view kNamedKeys[] = {"space", "capslock", "escape", "return", "tab",
                                           "left",  "right",    "up",     "down"};

std::optional<double> ParseNumber(std::string_view text) {
  double value = 0.0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = FromChars(text.data(), end, value);
  // The number must fill the whole word, so "1.5s" is refused rather than read as 1.5. Infinity
  // and NaN are refused too, since the order and range checks on the result need finite numbers.
  if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";  // editors on Windows start UTF-8 files with it

// The words of a line up to a comment: a word that starts with '#' and everything after it.
std::vector<std::string_view> SplitWords(std::string_view line) {
  // These are views into the caller's text, valid only as long as it is. "1.5 hold # wait" gives
  // "1.5" and "hold", while "a#b" stays one word because its '#' is not at the start.
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    // Only blanks were left at the end of the line, so there is no word to add.
    if (i == start) continue;
    if (line[start] == '#') break;
    words.push_back(line.substr(start, i - start));
  }
  return words;
}

std::string ArgumentsWanted(const ActionInfo& info) {
  switch (info.action) {
    case ScriptAction::Key:
      return "needs one key name";
    case ScriptAction::Click:
    case ScriptAction::RightClick:
    case ScriptAction::Move:
      return "needs x and y in window pixels";
    case ScriptAction::Screenshot:
      return "needs one file name";
    default:
      return "takes no arguments";
  }
}

// Reads the words after the time into `step`; returns what is wrong, empty when the line is good.
std::string ReadAction(const std::vector<std::string_view>& words, ScriptStep& step) {
  if (words.size() < 2) return "missing action after the time";
  const ActionInfo* info = nullptr;
  for (const auto& candidate : kActions)
    if (candidate.name == words[1]) info = &candidate;
  if (!info)
    return fmt::format(
        "unknown action '{}' (hold, release, key, click, pause, resume, focus-lost, "
        "focus-gained, quit, screenshot, right-click, move)",
        Printable::Of(words[1]));
  // The time and the action name are not arguments. For "2 hold a b" this is 2 where hold takes 0,
  // so the message ends with "'a b' are extra".
  const int given = static_cast<int>(words.size()) - 2;
  if (given < info->arguments) return fmt::format("'{}' {}", info->name, ArgumentsWanted(*info));
  if (given > info->arguments) {  // name the words past the last one the action takes
    std::string extra;
    for (std::size_t i = 2 + static_cast<std::size_t>(info->arguments); i < words.size(); ++i)
      extra += (extra.empty() ? "" : " ") + Printable::Of(words[i]);
    return fmt::format("'{}' {}; '{}' {} extra", info->name, ArgumentsWanted(*info), extra,
                       given - info->arguments == 1 ? "is" : "are");
  }
  step.action = info->action;
  if (info->action == ScriptAction::Key) {
    if (!InputScript::IsKnownKey(words[2])) return fmt::format("unknown key '{}'", Printable::Of(words[2]));
    // Copied, because the word is only a view into the script text and the step outlives it.
    step.argument = std::string(words[2]);
  } else if (info->action == ScriptAction::Screenshot) {
    step.argument = std::string(words[2]);
  } else if (info->arguments == 2) {  // click, right-click, move: a window pixel
    for (int axis = 0; axis < 2; ++axis) {
      auto coordinate = ParseNumber(words[2 + axis]);
      // The limit is the largest window allowed, 8192 inclusive, not the size of this run's
      // window, which is not known here.
      if (!coordinate || *coordinate < 0.0 || *coordinate > CommandLine::kMaxWindowSide)
        return fmt::format("'{}' coordinate '{}' is not a pixel position", info->name, Printable::Of(words[2 + axis]));
      step.position[axis] = static_cast<float>(*coordinate);
    }
  }
  return {};
}

}  // namespace

ParsedInputScript InputScript::Parse(std::string_view text, std::string_view fileName) {
  std::vector<ScriptStep> steps;
  std::string_view previousTime;  // as written, for messages
  // Raised before each line is read, blank and comment lines included, so messages count from 1 as
  // editors do.
  int lineNumber = 0;
  auto fail = [&](const std::string& what) {
    return ParsedInputScript{std::nullopt,
                             fmt::format("{}:{}: {}", Printable::Of(fileName, Printable::kPathBytes), lineNumber, what)};
  };
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  while (!text.empty()) {
    ++lineNumber;
    auto newline = text.find('\n');
    std::string_view line = text.substr(0, newline);
    // A last line without a newline empties the text here, which ends the loop after that line.
    text = newline == std::string_view::npos ? std::string_view() : text.substr(newline + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    auto words = SplitWords(line);
    if (words.empty()) continue;

    ScriptStep step;
    step.line = lineNumber;
    auto time = ParseNumber(words[0]);
    if (!time) return fail(fmt::format("'{}' is not a time in seconds", Printable::Of(words[0])));
    if (*time < 0.0) return fail(fmt::format("time {} is negative", Printable::Of(words[0])));
    // Equal times pass, and such steps keep their file order. The player relies on rising times,
    // as it keeps just the index of the next step.
    if (!steps.empty() && *time < steps.back().time)
      return fail(fmt::format("time {} comes before the previous action's {}", Printable::Of(words[0]),
                              Printable::Of(previousTime)));
    step.time = *time;
    if (auto what = ReadAction(words, step); !what.empty()) return fail(what);
    previousTime = words[0];
    steps.push_back(std::move(step));
  }
  // A file with no actions is good too and gives a script with no steps.
  return ParsedInputScript{InputScript(std::move(steps)), {}};
}

ParsedInputScript InputScript::Load(const std::string& path) {
  std::string error;
  auto text = AtomicFile::ReadAll(path, AtomicFile::kScriptLimit, &error);
  if (!text)
    return ParsedInputScript{std::nullopt, fmt::format("{}: cannot read the input script: {}",
                                                       Printable::Of(path, Printable::kPathBytes), error)};
  return Parse(*text, path);
}

bool InputScript::IsKnownKey(std::string_view name) {
  if (name.size() == 1 && ((name[0] >= 'a' && name[0] <= 'z') || (name[0] >= '0' && name[0] <= '9')))
    return true;
  for (auto key : kNamedKeys)
    if (key == name) return true;
  // Function keys f1 to f12, with the number filling the rest of the name: "f13" is out of range
  // and "f05" fails on its leading zero. A lone "f" was already accepted as a letter.
  if (name.size() >= 2 && name.size() <= 3 && name[0] == 'f') {
    int number = 0;
    auto [ptr, ec] = FromChars(name.data() + 1, name.data() + name.size(), number);
    return ec == std::errc() && ptr == name.data() + name.size() && name[1] != '0' && number >= 1 &&
           number <= 12;
  }
  return false;
}

std::string_view InputScript::ActionName(ScriptAction action) {
  for (const auto& info : kActions)
    if (info.action == action) return info.name;
  return "?";
}

}  // namespace engine
