#include "game/flow/tutorial/TutorialActionHoldToMove.h"

#include <algorithm>

#include "game/flow/tutorial/TutorialArm.h"
#include "platform/core/Input.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"

namespace game {

namespace {
// Frame times summed in floats miss an exact total by a few millionths: 2 s held as 120 frames
// of 1/60 s must count as 2 s.
constexpr float kTolerance = 1e-4f;
}  // namespace

void TutorialActionHoldToMove::ExecuteStart() {
  _timeHold = _holdTimeToComplete;
  if (_fill) _fill->fillAmount = 1.f;
}

void TutorialActionHoldToMove::Execute() {
  if (!scene().input().pointerHeld()) {
    if (_tutorialArm) _tutorialArm->ChangeState(true);
    return;
  }
  _timeHold -= scene().time().deltaTime();
  if (_timeHold <= kTolerance) _timeHold = std::min(_timeHold, 0.f);
  if (_fill) _fill->fillAmount = _holdTimeToComplete > 0.f ? std::max(0.f, _timeHold / _holdTimeToComplete) : 0.f;
  if (_tutorialArm) _tutorialArm->ChangeState(false);
  if (_timeHold <= 0.f) Complete();
}

}  // namespace game
