#include "game/flow/AdjustSpeedMenu.h"

#include "game/train/Train.h"
#include "platform/ui/Slider.h"

namespace game {

void AdjustSpeedMenu::OnEnable() {
  if (!train) return;
  // Without notifying: showing the train's values must not write them back clamped to a range.
  if (maxSpeed) maxSpeed->SetValueWithoutNotify(train->MaxSpeed());
  if (acceleration) acceleration->SetValueWithoutNotify(train->AccelerationSpeed());
  if (breakSpeed) breakSpeed->SetValueWithoutNotify(-train->BreakSpeed());
  if (_subscribed) return;
  _subscribed = true;
  Train* t = train;
  if (maxSpeed) _maxSpeedChanged = maxSpeed->onValueChanged.Subscribe([t](float v) { t->SetMaxSpeed(v); });
  if (acceleration)
    _accelerationChanged = acceleration->onValueChanged.Subscribe([t](float v) { t->SetAccelerationSpeed(v); });
  if (breakSpeed) _breakSpeedChanged = breakSpeed->onValueChanged.Subscribe([t](float v) { t->SetBreakSpeed(-v); });
}

void AdjustSpeedMenu::OnDestroy() {
  // The sliders sit below this object; a destroyed object's memory lasts until the frame's end.
  if (maxSpeed) maxSpeed->onValueChanged.Unsubscribe(_maxSpeedChanged);
  if (acceleration) acceleration->onValueChanged.Unsubscribe(_accelerationChanged);
  if (breakSpeed) breakSpeed->onValueChanged.Unsubscribe(_breakSpeedChanged);
}

}  // namespace game
