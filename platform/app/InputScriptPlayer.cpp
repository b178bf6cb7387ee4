/*
 * Feeds due script steps into Input, one Advance call at a time. Advance first lets go of what
 * earlier clicks pressed, then plays steps from `_next` until one is not due. The two release
 * flags carry a click over to the next call.
 */
#include "platform/app/InputScriptPlayer.h"

namespace engine {

InputScriptPlayer::InputScriptPlayer(InputScript script, Input& input, Handler handler)
    : _script(std::move(script)), _input(input), _handler(std::move(handler)) {}

void InputScriptPlayer::Advance(double elapsedSeconds) {
  if (_clickToRelease) {
    _input.SetPointer(false);
    _clickToRelease = false;
  }
  if (_rightClickToRelease) {
    _input.SetSecondary(false);
    _rightClickToRelease = false;
  }
  // `_next` moves on before Play runs, so a step already counts as played while the handler sees
  // it.
  const auto& steps = _script.steps();
  while (_next < steps.size() && steps[_next].time <= elapsedSeconds + kTimeTolerance) Play(steps[_next++]);
}

void InputScriptPlayer::Play(const ScriptStep& step) {
  switch (step.action) {
    case ScriptAction::Hold:
      _input.SetPointer(true);
      // Cancels the release planned by a click earlier in the same frame: click then hold at 1.0
      // leaves the pointer down.
      _clickToRelease = false;
      break;
    case ScriptAction::Release:
      _input.SetPointer(false);
      _clickToRelease = false;
      break;
    case ScriptAction::Key:
      _input.TapKey(step.argument);
      break;
    case ScriptAction::Click:
      _input.SetPointerPosition(step.position);
      _input.SetPointer(true);
      _clickToRelease = true;
      break;
    case ScriptAction::RightClick:
      _input.SetPointerPosition(step.position);
      _input.SetSecondary(true);
      _rightClickToRelease = true;
      break;
    case ScriptAction::Move:
      _input.SetPointerPosition(step.position);
      break;
    default:
      if (_handler) _handler(step);
      break;
  }
}

}  // namespace engine
