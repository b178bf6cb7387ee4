/*
 * Builds a counter and animates it from one progress value, which drives both the number and the
 * swell. ChangeValue resets the progress to 0, Update advances it by frame time until it passes 1
 * and then does nothing, and SetValue writes the amount directly. The text is refreshed through
 * UpdateValue, which the language listener calls too.
 */
#include "game/collection/InventoryResourceIndicator.h"

#include <algorithm>

#include <glm/common.hpp>

#include "game/common/Ease.h"
#include "game/common/NumberFormat.h"
#include "game/ui/HudStyle.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace game {

namespace {
constexpr float kIconInset = 6.f;  // reference pixels between the pill's edge and the icon
constexpr float kLabelGap = 18.f;  // between the icon and the number
constexpr float kLabelRight = 14.f;
}  // namespace

InventoryResourceIndicator* InventoryResourceIndicator::Create(engine::Scene& scene, engine::Transform& parent,
                                                               glm::vec2 size, float fontSize) {
  engine::RectTransform* root = engine::UiFactory::CreateRect(scene, parent, "Counter");
  root->sizeDelta = size;
  // The inset is taken off at top and bottom: a height of 60 gives an icon of 48 and a label
  // offset of 6 + 48 + 18 = 72.
  const float iconSize = size.y - 2.f * kIconInset;
  engine::RectTransform* slot = HudStyle::IconSlot(scene, root->transform(), "Icon", iconSize, kIconInset);
  engine::Image* back = HudStyle::Part(scene, slot->transform(), "Back", glm::vec4(1.f), "circle", {0.f, 0.f}, {1.f, 1.f});
  engine::Image* front = HudStyle::Part(scene, back->transform(), "Front", glm::vec4(1.f), "coin", {0.f, 0.f}, {1.f, 1.f});
  engine::Text* label =
      HudStyle::Label(scene, root->transform(), "Amount", fontSize, kIconInset + iconSize + kLabelGap, kLabelRight, "0");
  auto* indicator = root->gameObject().AddComponent<InventoryResourceIndicator>();
  indicator->counter = label;
  indicator->icon = front;
  indicator->iconBack = back;
  return indicator;
}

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
  // With the default 0.8 seconds a 0.016 second frame adds 0.02, so a change takes about 50
  // frames; a frame longer than the duration finishes it in one step.
  _changeProgress += scene().time().deltaTime() / _changeDuration;
  const float eased = std::clamp(Ease::OutCubic(_changeProgress), 0.f, 1.f);
  // Past the end the count lands exactly on the target, and the counter is at rest after this step.
  _currentValue = eased >= 1.f ? _targetValue : _oldValue + (_targetValue - _oldValue) * eased;
  // The swell runs from progress 0.15 to about 0.6 (0.15 + 1 / 2.2), while the number is still
  // counting; the clamp keeps the scale between the two set scales.
  const float swell = std::clamp(Ease::JumpSine((_changeProgress - kPulseDelay) * kPulseSpeed, 2.f), 0.f, 1.f);
  transform().SetLocalScale(glm::mix(_startScale, _targetScale, swell));
  UpdateValue();
}

void InventoryResourceIndicator::UpdateValue() {
  if (counter) counter->text = NumberFormat::Counter(_currentValue);
}

}  // namespace game
