#pragma once
// The base of every tutorial step: a small goal owned by one tutorial panel, which the manager
// starts when the panel shows, runs every frame while it is current and ends when the panel hides.
// A step completes at most once; completing raises onComplete, which moves the manager on.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"

namespace game {

class TutorialManager;
class TutorialPanel;

class TutorialAction : public engine::Component {
 public:
  TutorialManager* manager = nullptr;
  TutorialPanel* parentPanel = nullptr;
  bool completeState = false;  // completed
  engine::Event<> onComplete;

  // Stores the manager and the panel; steps that need more from the scene take it here.
  virtual void Init(TutorialManager* tutorialManager, TutorialPanel* panel);
  virtual void ExecuteStart() {}  // the panel has just been shown
  virtual void Execute() {}       // every frame while the panel is current
  virtual void ExecuteEnd() {}    // the panel is hiding

  // Marks the step completed and raises onComplete, once; later calls do nothing.
  void Complete();
  // The same mark at once, with onComplete raised `delay` seconds of game time later.
  void Complete(float delay);

 private:
  engine::Routine RaiseAfter(float delay);
};

}  // namespace game
