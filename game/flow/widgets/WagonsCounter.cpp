/*
 * Shows the train's wagons as current over maximum, such as "3/8". Each of the two events brings
 * one number, so the other is kept in a field and the whole label rewritten.
 */
#include "game/flow/widgets/WagonsCounter.h"

#include <fmt/format.h>

#include "game/train/Train.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Text.h"

namespace game {

void WagonsCounter::Awake() {
  if (!_train) return;
  _trainObject = _train->gameObject().id();
  _countSubscription = _train->wagonsCountChange.Subscribe([this](int count) { UpdateCurrentCounter(count); });
  _maxSubscription = _train->maxWagonsCountChange.Subscribe([this](int count) { UpdateMaxCounter(count); });
}

void WagonsCounter::OnDestroy() {
  // The train may outlive the label, or go first at a scene's end, taking its events with it.
  engine::GameObject* object = _train ? scene().Find(_trainObject) : nullptr;
  // The stored pointer may dangle by now, so it is used only once the id saved in Awake still
  // finds an object with a Train.
  if (!object || !object->GetComponent<Train>()) return;
  _train->wagonsCountChange.Unsubscribe(_countSubscription);
  _train->maxWagonsCountChange.Unsubscribe(_maxSubscription);
}

void WagonsCounter::UpdateCurrentCounter(int wagonsCount) {
  _currentWagons = wagonsCount;
  Write();
}

void WagonsCounter::UpdateMaxCounter(int maxWagonsCount) {
  _maxWagons = maxWagonsCount;
  Write();
}

void WagonsCounter::Write() {
  if (_wagonsText) _wagonsText->text = fmt::format("{0}/{1}", _currentWagons, _maxWagons);
}

}  // namespace game
