#include "game/train/WagonsCounter.h"

#include <fmt/format.h>

#include "game/train/Train.h"
#include "game/ui/HudStyle.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace game {

WagonsCounter* WagonsCounter::Create(engine::Scene& scene, engine::Transform& parent, Train* train, glm::vec2 size) {
  constexpr float kInset = 10.f;  // reference pixels around the icon
  constexpr float kGap = 14.f;
  engine::Image* pill = HudStyle::Pill(scene, parent, "Wagons", size);
  const float iconSize = size.y - 2.f * kInset;
  engine::RectTransform* slot = HudStyle::IconSlot(scene, pill->transform(), "Icon", iconSize * 1.1f, kInset + 4.f);
  HudStyle::WagonIcon(scene, slot->transform());
  engine::Text* label = HudStyle::Label(scene, pill->transform(), "Count", size.y * 0.6f,
                                        kInset + 4.f + iconSize * 1.1f + kGap, kInset);
  // The train must be known before the component is created: it subscribes then.
  pill->gameObject().SetActive(false);
  auto* counter = pill->gameObject().AddComponent<WagonsCounter>();
  counter->_train = train;
  counter->_wagonsText = label;
  pill->gameObject().SetActive(true);
  if (train) {
    // The events only report changes; show what the train has now.
    counter->_currentWagons = static_cast<std::int32_t>(train->wagons.size());
    counter->_maxWagons = train->maxWagons;
    counter->Write();
  }
  return counter;
}

void WagonsCounter::Awake() {
  if (!_train) return;
  _trainObject = _train->gameObject().id();
  _countSubscription = _train->wagonsCountChange.Subscribe([this](int count) { UpdateCurrentCounter(count); });
  _maxSubscription = _train->maxWagonsCountChange.Subscribe([this](int count) { UpdateMaxCounter(count); });
}

void WagonsCounter::OnDestroy() {
  // The train may outlive the label, or go first at a scene's end, taking its events with it.
  engine::GameObject* object = _train ? scene().Find(_trainObject) : nullptr;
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
