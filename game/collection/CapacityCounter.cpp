#include "game/collection/CapacityCounter.h"

#include <algorithm>

#include <fmt/format.h>

#include "game/collection/Ladle.h"
#include "game/common/Ease.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

void CapacityCounter::Start() {
  if (!_ladle) return;
  _ladleObject = _ladle->gameObject().id();
  _fillSubscription = _ladle->OnCapacityChange.Subscribe([this](int count) { UpdateFillBar(count); });
  _capacitySubscription = _ladle->OnMaxCapacityChange.Subscribe([this](int) { UpdateFillBarClear(); });
  // The capacity is written now as well, so the bar never shows a fill without its "/max".
  UpdateFillBarClear();
}

void CapacityCounter::OnDestroy() {
  engine::GameObject* object = _ladle ? scene().Find(_ladleObject) : nullptr;
  if (!object || !object->GetComponent<Ladle>()) return;
  _ladle->OnCapacityChange.Unsubscribe(_fillSubscription);
  _ladle->OnMaxCapacityChange.Unsubscribe(_capacitySubscription);
}

void CapacityCounter::UpdateFillBar(int currentCount) {
  _startCapacityValue = _currentCapacityValue;
  _targetCapacityValue = static_cast<float>(currentCount);
  _applyValueProgress = 0.f;
  _timeFromLastChange = 0.f;
}

void CapacityCounter::UpdateFillBarClear() {
  if (!_ladle) return;
  UpdateFillBar(_ladle->CurrentCount());
  if (_maxCapacityText) _maxCapacityText->text = fmt::format("/{0}", _ladle->maxCount);
}

void CapacityCounter::Update() {
  const float dt = scene().time().deltaTime();
  if (_applyValueProgress < 1.f) {
    _applyValueProgress += dt / timeToApplyValue;
    const float eased = std::clamp(Ease::OutCubic(_applyValueProgress), 0.f, 1.f);
    _currentCapacityValue = eased >= 1.f ? _targetCapacityValue
                                         : _startCapacityValue + (_targetCapacityValue - _startCapacityValue) * eased;
    const int capacity = _ladle ? _ladle->maxCount : 0;
    // No capacity at all: any part makes the hold over-full.
    const float share = capacity > 0 ? _currentCapacityValue / static_cast<float>(capacity)
                                     : (_currentCapacityValue > 0.f ? 1.f : 0.f);
    if (_fillBar) {
      _fillBar->fillAmount = share;
      _fillBar->color = share >= 1.f ? fullColor : fillColor;
    }
    if (_currentCapacityText)
      _currentCapacityText->text = fmt::format("{}", static_cast<int>(_currentCapacityValue));  // truncated
  }
  _timeFromLastChange += dt;
}

}  // namespace game
