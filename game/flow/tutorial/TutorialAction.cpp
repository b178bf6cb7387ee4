/*
 * Keeps a step's completion to one event: both Complete overloads share `completeState`, so
 * whichever is called first decides when onComplete is raised.
 */
#include "game/flow/tutorial/TutorialAction.h"

namespace game {

void TutorialAction::Init(TutorialManager* tutorialManager, TutorialPanel* panel) {
  manager = tutorialManager;
  parentPanel = panel;
}

void TutorialAction::Complete() {
  if (completeState) return;
  // Set before raising, so a handler that calls Complete again returns at once.
  completeState = true;
  onComplete.Raise();
}

void TutorialAction::Complete(float delay) {
  if (completeState) return;
  // Marked before the wait, so a second call during the delay cannot raise the event early or
  // twice.
  completeState = true;
  StartRoutine(RaiseAfter(delay));
}

engine::Routine TutorialAction::RaiseAfter(float delay) {
  auto wait = engine::WaitSeconds{delay};
  co_await wait;
  onComplete.Raise();
}

}  // namespace game
