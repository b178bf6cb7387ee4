#pragma once
// Replays an InputScript against the run's clock. The frame loop calls Advance once per frame, in
// the input phase, with the run time so far; the player presses and releases the pointer and keys
// of engine::Input itself and hands every other due action (pause, resume, focus, quit,
// screenshot) to the handler it was given, in script order.

#include <cstddef>
#include <functional>

#include "platform/app/InputScript.h"
#include "platform/core/Input.h"

namespace engine {

class InputScriptPlayer {
 public:
  using Handler = std::function<void(const ScriptStep&)>;

  // A step is due when its time is at most this much after the elapsed time, so frame times that
  // add up to 0.99999999 instead of 1 do not push an action one frame late.
  static constexpr double kTimeTolerance = 1e-6;  // far below any frame time, far above rounding error

  InputScriptPlayer(InputScript script, Input& input, Handler handler);

  // Plays every step due at `elapsedSeconds`. A click pressed in the previous call is released
  // first, so a click holds the pointer for exactly one frame; a hold or release in the same
  // frame as a click replaces that release. A right click holds the secondary button likewise.
  void Advance(double elapsedSeconds);

  bool finished() const { return _next >= _script.steps().size() && !_clickToRelease && !_rightClickToRelease; }

 private:
  void Play(const ScriptStep& step);

  InputScript _script;
  Input& _input;
  Handler _handler;
  std::size_t _next = 0;  // first step not yet played
  bool _clickToRelease = false;
  bool _rightClickToRelease = false;
};

}  // namespace engine
