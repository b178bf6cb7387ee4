/*
 * Builds the wagon pill and keeps its label in step with one train. Create wires the component
 * while its object is inactive, so Awake finds the train already set, and then writes the first
 * text itself. Afterwards the train's two events and a per-frame comparison in LateUpdate all lead
 * to Write, which copies the wagons' levels, has Text format them and sets the font size.
 * OnDestroy drops the subscriptions.
 */
#include "game/train/WagonsCounter.h"

#include <functional>
#include <map>

#include <fmt/format.h>

#include "game/common/Strings.h"
#include "game/train/Train.h"
#include "game/train/Wagon.h"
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
  // The label starts past the icon slot: with a height of 60 the icon is 40, the slot 44, and the
  // offset 14 + 44 + 14 = 72.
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
  // The component check covers a train removed from an object that still exists.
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

std::string WagonsCounter::Text(const std::vector<int>& levels, int count, int maxWagons) {
  std::map<int, int, std::greater<int>> perLevel;  // highest first
  for (int level : levels) ++perLevel[level];
  // A single shared level takes its number from the list, not from count: levels 2, 2, 2 with a
  // maximum of 6 give "3/6". Only an empty list uses count.
  if (perLevel.size() <= 1) return fmt::format("{0}/{1}", perLevel.empty() ? count : perLevel.begin()->second, maxWagons);
  std::string out;
  int lines = 0;
  for (const auto& [level, wagons] : perLevel) {
    // Levels 3, 2, 2, 1 give a line for level 3 and one for level 2; level 1 is left out.
    if (lines++ == 2) break;
    if (!out.empty()) out += "\n";
    out += Strings::Format("stations.wagonsOfLevel", {std::to_string(level), std::to_string(wagons), std::to_string(maxWagons)});
  }
  return out;
}

const std::string& WagonsCounter::text() const { return _wagonsText ? _wagonsText->text : _noText; }

void WagonsCounter::LateUpdate() {
  // A merge raises a wagon's level without changing the count: look for it here.
  if (!_train) return;
  if (_levels.size() != _train->wagons.size()) return Write();
  for (std::size_t i = 0; i < _levels.size(); ++i)
    if (_levels[i] != _train->wagons[i]->currentLevel()) return Write();
}

void WagonsCounter::Write() {
  // The levels are copied even when there is no label; otherwise LateUpdate would see a difference
  // every frame and keep calling Write.
  _levels.clear();
  if (_train)
    for (const Wagon* wagon : _train->wagons) _levels.push_back(wagon->currentLevel());
  if (!_wagonsText) return;
  // Without a train the events' count stands alone.
  _wagonsText->text = _train ? Text(_levels, _currentWagons, _maxWagons) : fmt::format("{0}/{1}", _currentWagons, _maxWagons);
  // Taken once, before the first scaling; reading the current size each time would compound the
  // factor, 40 to 22.4 and then to about 12.5.
  if (_lineSize <= 0.f) _lineSize = _wagonsText->fontSize;
  _wagonsText->fontSize = _wagonsText->text.find('\n') == std::string::npos ? _lineSize : _lineSize * 0.56f;
}

}  // namespace game
