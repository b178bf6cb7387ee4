#pragma once
// One tutorial panel: a hint card that fades in and out through the canvas group on its object,
// and the step (tutorial action) that belongs to it. The tutorial manager shows the panels one
// after another and forwards the frame's work to the current one.

#include "platform/core/Component.h"

namespace engine {
class CanvasGroup;
}

namespace game {

class TutorialAction;
class TutorialManager;

class TutorialPanel : public engine::Component {
 public:
  float _timeToShow = 0.2f;  // seconds of the fade in and out: quick enough never to hold the player up
  TutorialAction* action = nullptr;

  // Takes the canvas group on this object and hands the manager and this panel to the action.
  void Init(TutorialManager* manager);
  // Activates the panel and fades it in.
  void Show();
  // Fades the panel out, deactivates it once faded, and ends its action.
  void Hide();
  void ExecuteStart();  // forwarded to the action
  void Execute();       // forwarded to the action

  engine::CanvasGroup* canvasGroup() const { return _canvasGroup; }

 private:
  engine::CanvasGroup* _canvasGroup = nullptr;
};

}  // namespace game
