#pragma once
// A parsed input script: the timed actions a headless run replays, one per line of the file as
// "<seconds> <action> [args]". It only holds the actions in file order; InputScriptPlayer plays
// them against the frame clock. Parse and Load report the first bad line as "<file>:<line>: ...".

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

enum class ScriptAction {
  Hold,
  Release,
  Key,
  Click,
  Pause,
  Resume,
  FocusLost,
  FocusGained,
  Quit,
  Screenshot,
  RightClick,
  Move
};

struct ScriptStep {
  double time = 0.0;  // seconds of run time since the first frame
  ScriptAction action = ScriptAction::Hold;
  std::string argument;     // the key name of Key, the file of Screenshot
  glm::vec2 position{0.f};  // window pixels of Click, RightClick and Move
  int line = 0;             // line in the script file, for messages
};

struct ParsedInputScript;

class InputScript {
 public:
  InputScript() = default;
  explicit InputScript(std::vector<ScriptStep> steps) : _steps(std::move(steps)) {}

  // `fileName` is only used in messages.
  static ParsedInputScript Parse(std::string_view text, std::string_view fileName);
  static ParsedInputScript Load(const std::string& path);

  // Key names the script accepts; the same names engine::Input uses.
  static bool IsKnownKey(std::string_view name);
  static std::string_view ActionName(ScriptAction action);

  const std::vector<ScriptStep>& steps() const { return _steps; }

 private:
  std::vector<ScriptStep> _steps;
};

struct ParsedInputScript {
  std::optional<InputScript> script;  // set when the whole file is good
  std::string error;                  // one line, set otherwise
};

}  // namespace engine
