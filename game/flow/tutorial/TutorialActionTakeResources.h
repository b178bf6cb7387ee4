#pragma once
// The collecting step: it completes once the train's hold counts `_neededResources` parts (flying
// ones included, as the hold counts them), listening to the hold's fill while the step is current.

#include <cstdint>

#include "game/flow/tutorial/TutorialAction.h"

namespace game {

class TutorialActionTakeResources : public TutorialAction {
 public:
  std::int32_t _neededResources = 1;  // parts in the hold

  void ExecuteStart() override;
  void ExecuteEnd() override;
  void CheckResources(std::int32_t count);

 private:
  void Unsubscribe();

  engine::Subscription _capacity;
};

}  // namespace game
