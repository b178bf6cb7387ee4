/*
 * Drives one hint panel's fade and passes the step calls on to its action, if it has one. Init
 * must run before Show or Hide, because without the canvas group both switch the panel at once
 * instead of fading.
 */
#include "game/flow/tutorial/TutorialPanel.h"

#include "game/flow/tutorial/TutorialAction.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Tween.h"
#include "platform/ui/CanvasGroup.h"

namespace game {

void TutorialPanel::Init(TutorialManager* manager) {
  _canvasGroup = gameObject().GetComponent<engine::CanvasGroup>();
  if (action) action->Init(manager, this);
}

void TutorialPanel::Show() {
  engine::TweenManager& tweens = scene().tweens();
  tweens.CancelAll(gameObject());  // a fade-out still running would deactivate the panel again
  gameObject().SetActive(true);
  if (_canvasGroup) tweens.Alpha(gameObject(), 1.f, _timeToShow);
}

void TutorialPanel::Hide() {
  engine::TweenManager& tweens = scene().tweens();
  // A fade-in still running is dropped so that it does not compete with the fade-out.
  tweens.CancelAll(gameObject());
  engine::GameObject* panel = &gameObject();
  if (_canvasGroup)
    tweens.Alpha(gameObject(), 0.f, _timeToShow).SetOnComplete([panel] { panel->SetActive(false); });
  else
    panel->SetActive(false);
  // Runs as the fade begins, so the step ends without waiting for the panel to vanish.
  if (action) action->ExecuteEnd();
}

void TutorialPanel::ExecuteStart() {
  if (action) action->ExecuteStart();
}

void TutorialPanel::Execute() {
  if (action) action->Execute();
}

}  // namespace game
