/*
 * Builds the hold bar and slides it between fill values. Start subscribes to the hold's two
 * events, whose handlers only record a start value, a target and a progress of 0. Update then
 * moves the shown value along each frame and writes the bar's fill, its colour and the current
 * number until the progress reaches 1. The hold's object id is kept beside its pointer so that
 * OnDestroy can tell whether there is still something to unsubscribe from.
 */
#include "game/collection/CapacityCounter.h"

#include <algorithm>

#include <fmt/format.h>

#include "game/collection/Ladle.h"
#include "game/common/Ease.h"
#include "game/ui/HudStyle.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace game {

namespace {
constexpr float kTrackFromIcon = 0.55f;  // share of the icon the track starts under, so the icon overlaps its end
constexpr float kFillInset = 7.f;        // reference pixels of track around the fill
constexpr float kIconOverhang = 1.5f;    // the icon is this much taller than the bar
}  // namespace

CapacityCounter* CapacityCounter::Create(engine::Scene& scene, engine::Transform& parent, Ladle* ladle,
                                         glm::vec2 size) {
  using engine::UiFactory;
  engine::RectTransform* root = UiFactory::CreateRect(scene, parent, "Hold Bar");
  root->sizeDelta = size;
  const float iconSize = size.y * kIconOverhang;
  // For a bar 40 high the icon is 60 wide and the track starts at 33, so the icon covers the
  // track's first 27 pixels.
  const float trackLeft = iconSize * kTrackFromIcon;

  engine::Image* track = HudStyle::Pill(scene, root->transform(), "Track", {size.x - trackLeft, size.y}, HudStyle::kTrack);
  engine::RectTransform& trackRect = UiFactory::RectOf(*track);
  trackRect.anchorMin = trackRect.anchorMax = trackRect.pivot = {1.f, 0.5f};

  engine::Image* fill = HudStyle::Part(scene, track->transform(), "Fill", glm::vec4(1.f), "", {0.f, 0.f}, {1.f, 1.f},
                                       size.y * 0.5f - kFillInset);
  engine::RectTransform& fillRect = UiFactory::RectOf(*fill);
  // The fill is stretched over the track, so a negative size delta shrinks it by the inset on both
  // sides.
  fillRect.sizeDelta = glm::vec2(-2.f * kFillInset);
  fill->fillMethod = engine::FillMethod::Horizontal;
  fill->fillAmount = 0.f;

  const float fontSize = size.y * 0.78f;
  engine::Text* current =
      HudStyle::Label(scene, track->transform(), "Current", fontSize, 0.f, (size.x - trackLeft) * 0.5f, "0");
  current->align = engine::TextAlign::Right;
  engine::Text* max = HudStyle::Label(scene, track->transform(), "Max", fontSize, (size.x - trackLeft) * 0.5f, 0.f);

  engine::RectTransform* slot = HudStyle::IconSlot(scene, root->transform(), "Crate", iconSize, 0.f);
  HudStyle::CrateIcon(scene, slot->transform());

  auto* counter = root->gameObject().AddComponent<CapacityCounter>();
  counter->_ladle = ladle;
  counter->_fillBar = fill;
  counter->_currentCapacityText = current;
  counter->_maxCapacityText = max;
  return counter;
}

void CapacityCounter::Start() {
  if (!_ladle) return;
  _ladleObject = _ladle->gameObject().id();
  _fillSubscription = _ladle->OnCapacityChange.Subscribe([this](int count) { UpdateFillBar(count); });
  _capacitySubscription = _ladle->OnMaxCapacityChange.Subscribe([this](int) { UpdateFillBarClear(); });
  // The capacity is written now as well, so the bar never shows a fill without its "/max".
  UpdateFillBarClear();
}

void CapacityCounter::OnDestroy() {
  // The pointer alone can't show that the hold is gone, so its object is looked up by id before
  // the pointer is used.
  engine::GameObject* object = _ladle ? scene().Find(_ladleObject) : nullptr;
  if (!object || !object->GetComponent<Ladle>()) return;
  _ladle->OnCapacityChange.Unsubscribe(_fillSubscription);
  _ladle->OnMaxCapacityChange.Unsubscribe(_capacitySubscription);
}

void CapacityCounter::UpdateFillBar(int currentCount) {
  // Starting from the shown value keeps a change in mid-slide from jumping: at 6 on the way to 10,
  // a new count of 12 slides from 6 to 12.
  _startCapacityValue = _currentCapacityValue;
  _targetCapacityValue = static_cast<float>(currentCount);
  _applyValueProgress = 0.f;
  _timeFromLastChange = 0.f;
}

void CapacityCounter::UpdateFillBarClear() {
  if (!_ladle) return;
  // Restarting the slide matters even when the count is the same, because Update recomputes the
  // share only while the progress is below 1.
  UpdateFillBar(_ladle->CurrentCount());
  if (_maxCapacityText) _maxCapacityText->text = fmt::format("/{0}", _ladle->maxCount);
}

void CapacityCounter::Update() {
  const float dt = scene().time().deltaTime();
  if (_applyValueProgress < 1.f) {
    _applyValueProgress += dt / timeToApplyValue;
    const float eased = std::clamp(Ease::OutCubic(_applyValueProgress), 0.f, 1.f);
    // The end takes the target itself, since a rounding error just below 10 would be truncated to
    // 9 in the text.
    _currentCapacityValue = eased >= 1.f ? _targetCapacityValue
                                         : _startCapacityValue + (_targetCapacityValue - _startCapacityValue) * eased;
    const int capacity = _ladle ? _ladle->maxCount : 0;
    // No capacity at all: any part makes the hold over-full.
    const float share = capacity > 0 ? _currentCapacityValue / static_cast<float>(capacity)
                                     : (_currentCapacityValue > 0.f ? 1.f : 0.f);
    if (_fillBar) {
      // The share is not capped: 12 parts in a hold of 10 give 1.2, which also selects the full
      // colour.
      _fillBar->fillAmount = share;
      _fillBar->color = share >= 1.f ? fullColor : fillColor;
    }
    if (_currentCapacityText)
      _currentCapacityText->text = fmt::format("{}", static_cast<int>(_currentCapacityValue));  // truncated
  }
  _timeFromLastChange += dt;
}

}  // namespace game
