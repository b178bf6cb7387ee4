/*
 * Adds up incoming amounts in one popup and animates it with three independent tweens: the root's
 * position, the root's scale and the label's kick. ChangeValue updates the text and renews the
 * countdown, and starts the show motion only if the popup is not already showing. Update runs the
 * countdown and, once it ends, clears the sum and starts the hide motion.
 */
#include "game/collection/CollectedResourcesIndicator.h"

#include <fmt/format.h>

#include "game/ui/HudStyle.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace game {

namespace {
constexpr float kImpactSeconds = 0.1f;  // the text's kick out, and as long back
constexpr float kShowMoveSeconds = 0.3f;
constexpr float kShowScaleSeconds = 0.2f;
constexpr float kHideMoveSeconds = 0.2f;
constexpr float kHideScaleSeconds = 0.1f;
}  // namespace

CollectedResourcesIndicator* CollectedResourcesIndicator::Create(engine::Scene& scene, engine::Transform& parent,
                                                                 float fontSize) {
  constexpr glm::vec4 kGain{1.f, 0.88f, 0.35f, 1.f};  // the coin's gold, lighter
  engine::RectTransform* root = engine::UiFactory::CreateRect(scene, parent, "Collected");
  root->anchorMin = root->anchorMax = {0.5f, 0.f};
  // With the pivot on its top edge, the popup hangs from the parent's bottom edge, and a y of -15
  // puts it 15 pixels below.
  root->pivot = {0.5f, 1.f};
  root->sizeDelta = {fontSize * 5.f, fontSize * 1.2f};
  engine::Text* label = HudStyle::Label(scene, root->transform(), "Amount", fontSize, 0.f, 0.f);
  label->align = engine::TextAlign::Center;
  label->color = kGain;
  root->gameObject().SetActive(false);  // settings first: Awake hides it
  auto* popup = root->gameObject().AddComponent<CollectedResourcesIndicator>();
  popup->_collectedText = label;
  root->gameObject().SetActive(true);
  return popup;
}

void CollectedResourcesIndicator::Awake() {
  _rect = gameObject().GetComponent<engine::RectTransform>();
  transform().SetLocalScale(glm::vec3(0.f));
  if (_rect) _rect->anchoredPosition.y = _startY;
}

void CollectedResourcesIndicator::MoveTo(float y, float seconds, engine::EaseType ease) {
  if (!_rect) return;
  engine::TweenManager& tweens = scene().tweens();
  // Two running moves would both write y, so the old one is cancelled. The new one starts from the
  // current y, so a popup caught while hiding turns back from where it is.
  tweens.Cancel(_moveTweenId);
  engine::RectTransform* rect = _rect;
  _moveTweenId = tweens.Value(&gameObject(), rect->anchoredPosition.y, y, seconds,
                              [rect](float value) { rect->anchoredPosition.y = value; })
                     .SetEase(ease)
                     .id();
}

void CollectedResourcesIndicator::ScaleTo(float scale, float seconds, engine::EaseType ease) {
  engine::TweenManager& tweens = scene().tweens();
  tweens.Cancel(_scaleTweenId);
  _scaleTweenId = tweens.Scale(gameObject(), glm::vec3(scale), seconds).SetEase(ease).id();
}

void CollectedResourcesIndicator::ChangeValue(float collected) {
  // The sum keeps its fractions and only the text is rounded: 5 and then 3.4 show "+5" and "+8".
  _currentAmount += collected;
  engine::TweenManager& tweens = scene().tweens();
  if (_collectedText) {
    _collectedText->text = fmt::format("+{:.0f}", _currentAmount);
    tweens.Cancel(impactEffectId);
    engine::GameObject& text = _collectedText->gameObject();
    // A cancelled kick leaves the label partly enlarged. Without this reset the next kick would
    // start from that size and return to it.
    text.transform().SetLocalScale(glm::vec3(1.f));
    impactEffectId = tweens.Scale(text, _impactScale, kImpactSeconds)
                         .SetEase(engine::EaseType::OutBack)
                         .SetLoopPingPong(1)
                         .id();
  }
  // Each amount restarts the full wait: with 1 second, amounts at 0 and 0.6 s hide the popup at
  // about 1.6 s.
  _timeLeft = _newResourcesShowTime;
  if (_isShowing) return;
  _isShowing = true;
  MoveTo(_targetY, kShowMoveSeconds, engine::EaseType::OutBack);
  ScaleTo(1.f, kShowScaleSeconds, engine::EaseType::OutBack);
}

void CollectedResourcesIndicator::Update() {
  if (!_isShowing) return;
  _timeLeft -= scene().time().deltaTime();
  if (_timeLeft > 0.f) return;
  // Only the sum is cleared. The label keeps its last number while it shrinks, and the next amount
  // counts from zero even if it arrives during the hide.
  _currentAmount = 0.f;
  _isShowing = false;
  MoveTo(_startY, kHideMoveSeconds, engine::EaseType::Linear);
  ScaleTo(0.f, kHideScaleSeconds, engine::EaseType::Linear);
}

}  // namespace game
