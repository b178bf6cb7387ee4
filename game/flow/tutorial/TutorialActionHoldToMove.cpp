#include "game/flow/tutorial/TutorialActionHoldToMove.h"

#include <algorithm>

#include "game/flow/tutorial/TutorialArm.h"
#include "platform/core/Input.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"

namespace game {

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
  if (_fill) _fill->fillAmount = _holdTimeToComplete > 0.f ? std::max(0.f, _timeHold / _holdTimeToComplete) : 0.f;
  if (_tutorialArm) _tutorialArm->ChangeState(false);
  if (_timeHold <= 0.f) Complete();
}

}  // namespace game
