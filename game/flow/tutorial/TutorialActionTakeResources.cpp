/*
 * Subscribes to the hold's count when the step starts, completes the step at the needed count and
 * drops the subscription when the step ends.
 */
#include "game/flow/tutorial/TutorialActionTakeResources.h"

#include "game/collection/Ladle.h"
#include "game/flow/tutorial/TutorialManager.h"
#include "game/train/Train.h"

namespace game {

namespace {
Ladle* HoldOf(TutorialManager* manager) { return manager && manager->player ? manager->player->ladle : nullptr; }
}  // namespace

void TutorialActionTakeResources::ExecuteStart() {
  Ladle* ladle = HoldOf(manager);
  // An existing subscription is kept, so a repeated start adds no second listener.
  if (!ladle || _capacity) return;
  _capacity = ladle->OnCapacityChange.Subscribe([this](int count) { CheckResources(count); });
}

void TutorialActionTakeResources::CheckResources(std::int32_t count) {
  if (count >= _neededResources) Complete();
}

void TutorialActionTakeResources::ExecuteEnd() { Unsubscribe(); }

void TutorialActionTakeResources::Unsubscribe() {
  if (Ladle* ladle = HoldOf(manager); ladle && _capacity) ladle->OnCapacityChange.Unsubscribe(_capacity);
  // Cleared even without a hold, so a later start can subscribe again.
  _capacity = {};
}

}  // namespace game
