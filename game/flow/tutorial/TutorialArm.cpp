/*
 * Animates a pointing hand and keeps its fingertip on a window point. Enabling the arm starts one
 * looping gesture on the child hand and ring; disabling it cancels the tweens and puts those
 * children back at rest. Visibility has two separate controls: ChangeState fades the canvas group,
 * while the arm's own scale can hide it until a placement has been applied. PlaceAt stores the
 * point and LateUpdate reapplies it.
 */
#include "game/flow/tutorial/TutorialArm.h"

#include <algorithm>

#include <glm/vec3.hpp>

#include "game/common/Ease.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace game {

void TutorialArm::OnEnable() {
  if (!_canvasGroup) _canvasGroup = gameObject().GetComponent<engine::CanvasGroup>();
  if (_canvasGroup) _canvasGroup->blocksRaycasts = false;  // a finger on the hand still drives the train
  _shownAtPoint = false;
  // Zero scale goes on the arm, not the hand, so the gesture tweens cannot undo it; LateUpdate
  // restores it once a point has been applied.
  if (placedByStep) transform().SetLocalScale(glm::vec3(0.f));
  StartGesture();
}

void TutorialArm::OnDisable() { StopGesture(); }

// The gestures loop while the arm is active; they run on the hand and the ring, so fading the arm
// never interrupts them.
void TutorialArm::StartGesture() {
  if (!hand) return;
  engine::TweenManager& tweens = scene().tweens();
  if (_hold) {
    tweens.Scale(*hand, glm::vec3(kHoldScale), kHoldPeriod).SetEase(engine::EaseType::InOutCubic).SetLoopPingPong(-1);
    if (ring) {
      ring->transform().SetLocalScale(glm::vec3(0.6f));
      tweens.Scale(*ring, glm::vec3(1.15f), kHoldPeriod).SetEase(engine::EaseType::OutCubic).SetLoopPingPong(-1);
    }
  } else if (_click) {
    tweens.Scale(*hand, glm::vec3(kClickScale), kClickPeriod).SetEase(engine::EaseType::OutCubic).SetLoopPingPong(-1);
    if (ring) {
      ring->transform().SetLocalScale(glm::vec3(0.4f));
      tweens.Scale(*ring, glm::vec3(1.2f), kClickPeriod).SetEase(engine::EaseType::OutCubic).SetLoopPingPong(-1);
    }
  } else if (_point) {
    auto* rect = hand->GetComponent<engine::RectTransform>();
    if (!rect) return;
    _handRest = rect->anchoredPosition;
    _nudging = true;
    const glm::vec2 rest = _handRest;
    // Toward the fingertip: the hand points up, so the nudge moves it up.
    tweens.Value(hand, 0.f, kPointDistance, kPointPeriod, [rect, rest](float y) { rect->anchoredPosition = rest + glm::vec2(0.f, y); })
        .SetEase(engine::EaseType::InOutCubic)
        .SetLoopPingPong(-1);
    if (ring) ring->SetActive(false);
  }
}

// Cancelling an endless ping-pong leaves the hand wherever it was. Without the position reset the
// next StartGesture would take a half-nudged spot as _handRest, and the hand would creep upward.
void TutorialArm::StopGesture() {
  if (!hand) return;
  engine::TweenManager& tweens = scene().tweens();
  tweens.CancelAll(*hand);
  hand->transform().SetLocalScale(glm::vec3(1.f));
  if (_nudging)
    if (auto* rect = hand->GetComponent<engine::RectTransform>()) rect->anchoredPosition = _handRest;
  _nudging = false;
  if (ring) {
    tweens.CancelAll(*ring);
    ring->transform().SetLocalScale(glm::vec3(1.f));
  }
}

float TutorialArm::alpha() const { return _canvasGroup ? _canvasGroup->alpha : 1.f; }

// A change made mid-fade stops the running fade, and the new one starts from the alpha reached so
// far, so there is no jump.
void TutorialArm::ChangeState(bool state) {
  if (state == _state) return;
  _state = state;
  StopRoutine(_alphaCoroutine);
  if (!gameObject().activeInHierarchy()) {  // nothing runs on an inactive arm: take the end state now
    if (_canvasGroup) _canvasGroup->alpha = state ? 1.f : 0.f;
    return;
  }
  _alphaCoroutine = StartRoutine(Fade(state ? 1.f : 0.f));
}

engine::Routine TutorialArm::Fade(float target) {
  if (!_canvasGroup) co_return;
  const float start = _canvasGroup->alpha;
  float progress = 0.f;
  while (progress < 1.f) {
    auto frame = engine::NextFrame{};
    co_await frame;
    // A fade time of zero or less finishes on the first frame. Progress can overshoot 1 on a long
    // frame, which the clamp below absorbs.
    progress += _alphaChangeTime > 0.f ? scene().time().deltaTime() / _alphaChangeTime : 1.f;
    _canvasGroup->alpha = start + std::clamp(Ease::OutCubic(progress), 0.f, 1.f) * (target - start);
  }
}

// Window y grows downward while the pivot counts from the bottom, hence the flipped terms for top
// and bottom. For a 150 pixel hand with pivot y 0.97 at y 500, the bottom edge is 645.5; a keep
// rectangle from 600 to 640 overlaps if the sides do too, and the result is 600 - 4 - 145.5 =
// 450.5. x stays as it was.
glm::vec2 TutorialArm::PointClearOf(glm::vec2 point, const engine::UiRect& keep) const {
  constexpr float kGap = 4.f;  // window pixels between the hand and what it leaves in view
  const auto* rect = gameObject().GetComponent<engine::RectTransform>();
  if (!rect || !rect->laidOut()) return point;
  const engine::UiRect own = rect->rect();
  const glm::vec2 size = own.max - own.min;
  const glm::vec2 pivot = rect->pivot;  // the fingertip's share of the hand, y up
  const float left = point.x - pivot.x * size.x, right = point.x + (1.f - pivot.x) * size.x;
  const float top = point.y - (1.f - pivot.y) * size.y, bottom = point.y + pivot.y * size.y;
  if (right <= keep.min.x || left >= keep.max.x || bottom + kGap <= keep.min.y || top >= keep.max.y) return point;
  return {point.x, keep.min.y - kGap - pivot.y * size.y};
}

void TutorialArm::PlaceAt(glm::vec2 windowPoint) {
  _screenPoint = windowPoint;
  _placed = true;
  // Applies the point at once if the layout is ready; otherwise LateUpdate retries on later
  // frames.
  LateUpdate();
}

void TutorialArm::LateUpdate() {
  if (!_placed) return;
  auto* rect = gameObject().GetComponent<engine::RectTransform>();
  if (!rect || !rect->laidOut()) return;
  rect->SetPivotPosition(_screenPoint);
  if (!_shownAtPoint) {
    _shownAtPoint = true;
    transform().SetLocalScale(glm::vec3(1.f));
  }
}

}  // namespace game
