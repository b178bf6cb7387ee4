#include "game/collection/InventoryResourceIndicator.h"

#include <algorithm>

#include <glm/common.hpp>

#include "game/common/Ease.h"
#include "game/common/NumberFormat.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/ui/Text.h"

namespace game {

void InventoryResourceIndicator::SetValue(float value) {
  _currentValue = value;
  _targetValue = value;
  UpdateValue();
}

void InventoryResourceIndicator::ChangeValue(float value) {
  _oldValue = _currentValue;
  _targetValue = value;
  _changeProgress = 0.f;
}

void InventoryResourceIndicator::Update() {
  if (_changeProgress > 1.f) return;
  _changeProgress += scene().time().deltaTime() / _changeDuration;
  const float eased = std::clamp(Ease::OutCubic(_changeProgress), 0.f, 1.f);
  // Past the end the count lands exactly on the target, and the counter is at rest after this step.
  _currentValue = eased >= 1.f ? _targetValue : _oldValue + (_targetValue - _oldValue) * eased;
  const float swell = std::clamp(Ease::JumpSine((_changeProgress - kPulseDelay) * kPulseSpeed, 2.f), 0.f, 1.f);
  transform().SetLocalScale(glm::mix(_startScale, _targetScale, swell));
  UpdateValue();
}

void InventoryResourceIndicator::UpdateValue() {
  if (counter) counter->text = NumberFormat::Counter(_currentValue);
}

}  // namespace game
