/*
 * Keeps a table of counters indexed by resource type and forwards amounts to them. Create builds
 * the widgets and the template; after that Init must size the table, since until then it is empty
 * and every type is refused, and AddUiElement fills its places. Value calls then pass a logged
 * range check and go to the counter, which does its own counting. Apart from this,
 * ShowNewResources and Update share a timer and two tween ids that stretch the background and
 * bring it back.
 */
#include "game/collection/InventoryPanel.h"

#include <algorithm>

#include "game/collection/CollectedResourcesIndicator.h"
#include "game/collection/InventoryResourceIndicator.h"
#include "game/ui/HudStyle.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"

namespace game {

InventoryPanel* InventoryPanel::Create(engine::Scene& scene, engine::Transform& parent, glm::vec2 size, float fontSize,
                                       InventoryIcons icons) {
  engine::Image* background = HudStyle::Pill(scene, parent, "Inventory Panel", size);
  engine::RectTransform* row = engine::UiFactory::CreateRect(scene, background->transform(), "Counters");
  row->Stretch();
  auto* layout = row->gameObject().AddComponent<engine::LayoutGroup>();
  layout->childAlignment = engine::ChildAlignment::MiddleLeft;
  auto* panel = background->gameObject().AddComponent<InventoryPanel>();
  panel->_iconsParent = &row->transform();
  panel->_background = &engine::UiFactory::RectOf(*background);
  panel->_icons = std::move(icons);
  // Captured by value because the template is stored and runs after Create has returned.
  panel->_indicatorTemplate = [size, fontSize](engine::Scene& s, engine::Transform& under) {
    return InventoryResourceIndicator::Create(s, under, size, fontSize);
  };
  return panel;
}

void InventoryPanel::Init(int typesCount) {
  _indicators.assign(static_cast<std::size_t>(std::max(typesCount, 0)), nullptr);
  // The fixed counter, when already set, takes the last place here, so it receives values even if
  // AddUiElement is never called for it; with five types that is index 4.
  if (!_indicators.empty()) _indicators.back() = _goldIndicator;
}

bool InventoryPanel::Known(int type, const char* operation) const {
  // Passing means only that the place exists; it may still hold null, so callers test the pointer
  // as well.
  if (type >= 0 && type < static_cast<int>(_indicators.size())) return true;
  engine::Log::Errorf("inventory panel: {} for resource type {}, which has no counter", operation, type);
  return false;
}

void InventoryPanel::AddUiElement(int type, bool display) {
  if (!Known(type, "AddUiElement")) return;
  InventoryResourceIndicator* indicator = nullptr;
  const bool lastType = type == static_cast<int>(_indicators.size()) - 1;
  if (lastType && _goldIndicator) {
    indicator = _goldIndicator;  // the fixed counter: a second one would stand on top of it
  } else {
    if (!_indicatorTemplate) {
      engine::Log::Error("inventory panel: no counter template, so resource counters cannot be made");
      return;
    }
    engine::Transform& parent = _iconsParent ? *_iconsParent : transform();
    indicator = _indicatorTemplate(scene(), parent);
    if (!indicator) return;
    // The fixed counter does not come through here, so it keeps the icon it was set up with.
    if (indicator->icon) _icons.Apply(type, indicator->iconBack, *indicator->icon);
  }
  _indicators[static_cast<std::size_t>(type)] = indicator;
  indicator->gameObject().SetActive(display);
}

InventoryResourceIndicator* InventoryPanel::Indicator(int type) const {
  if (type < 0 || type >= static_cast<int>(_indicators.size())) return nullptr;
  return _indicators[static_cast<std::size_t>(type)];
}

void InventoryPanel::SetCounterValue(int type, float resourcesCount) {
  if (!Known(type, "SetCounterValue")) return;
  if (InventoryResourceIndicator* indicator = Indicator(type)) indicator->SetValue(resourcesCount);
}

void InventoryPanel::UpdateCounter(int type, float resourcesCount) {
  if (!Known(type, "UpdateCounter")) return;
  if (InventoryResourceIndicator* indicator = Indicator(type)) indicator->ChangeValue(resourcesCount);
}

void InventoryPanel::UpdateCounter(int type, float resourcesCount, float collected) {
  UpdateCounter(type, resourcesCount);
  if (collectedPopup && type == static_cast<int>(ResourceType::Gold) && collected > 0.f)
    collectedPopup->ChangeValue(collected);
}

void InventoryPanel::ShowNewResources() {
  // Refilled before the early return, so a repeated call only prolongs the highlight: with 1.2
  // seconds, calls at 0 and 0.5 end it at about 1.7.
  _timeLeft = _newResourcesShowTime;
  if (_isShowing) return;
  _isShowing = true;
  if (!_background) return;
  engine::TweenManager& tweens = scene().tweens();
  // Both tweens drive the same object's scale, so the return is stopped before the stretch starts;
  // Update does the same the other way round.
  tweens.Cancel(_hidingTweenId);
  _showingTweenId = tweens.Scale(_background->gameObject(), {1.f, kHighlightHeight, 1.f}, kHighlightSeconds)
                        .SetEase(engine::EaseType::OutBack)
                        .id();
}

void InventoryPanel::Update() {
  if (!_isShowing) return;
  _timeLeft -= scene().time().deltaTime();
  if (_timeLeft > 0.f) return;
  _isShowing = false;
  if (!_background) return;
  engine::TweenManager& tweens = scene().tweens();
  tweens.Cancel(_showingTweenId);
  _hidingTweenId = tweens.Scale(_background->gameObject(), {1.f, 1.f, 1.f}, kHighlightSeconds)
                       .SetEase(engine::EaseType::InOutBack)
                       .id();
}

}  // namespace game
