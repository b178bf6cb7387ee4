/*
 * Poses one model from two independent sources: Shake derives roll and height from the phase its
 * caller passes, and a per-frame routine moves it sideways after AnimateWagonRecoil. Both share
 * the model's local position, so each reads it, changes one axis and writes it back, which lets
 * sway and recoil overlap. Without a model the pose writes are skipped, but the recoil still runs
 * its course.
 */
#include "game/train/WagonShake.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace game {

void WagonShake::Shake(float time) {
  // The roll takes the signed sine and the height its magnitude, so −0.5 and 0.5 lift the model
  // equally, to 0.025 with the default heights.
  const float p = std::sin(_amplitude * time);
  ApplyRotation(p);
  ApplyYPosition(std::fabs(p));
}

void WagonShake::ApplyRotation(float progress) {
  if (!_visual) return;
  glm::vec3 euler = _visual->eulerAngles();
  euler.z = _minRotation + (_maxRotation - _minRotation) * progress;  // not clamped: progress runs −1..1
  _visual->SetEulerAngles(euler);
}

void WagonShake::ApplyYPosition(float progress) {
  if (!_visual) return;
  glm::vec3 position = _visual->localPosition();
  position.y = _startYPos + (_maxYPos - _startYPos) * std::clamp(progress, 0.f, 1.f);
  _visual->SetLocalPosition(position);
}

void WagonShake::AnimateWagonRecoil() {
  if (IsRunning(_recoilCoroutine)) return;
  _recoilCoroutine = StartRoutine(WagonRecoil());
}

float WagonShake::RecoilCurve(float progress) const {
  if (_recoilCurve.empty()) return 0.f;
  if (progress <= _recoilCurve.front().x) return _recoilCurve.front().y;
  for (std::size_t i = 1; i < _recoilCurve.size(); ++i) {
    const glm::vec2 a = _recoilCurve[i - 1], b = _recoilCurve[i];
    // The first segment whose end reaches progress is used, so keys must be in rising x order.
    // With the default keys, 0.625 gives 1 − 0.375 / 0.75 = 0.5.
    if (progress <= b.x) return b.x > a.x ? a.y + (b.y - a.y) * (progress - a.x) / (b.x - a.x) : b.y;
  }
  return _recoilCurve.back().y;
}

engine::Routine WagonShake::WagonRecoil() {
  float progress = 0.f;
  while (progress <= 1.f) {
    if (_visual) {
      glm::vec3 position = _visual->localPosition();
      // This offset is measured from local x = 0, not from where the model stood.
      position.x = _xRecoil * std::clamp(RecoilCurve(progress), 0.f, 1.f);
      _visual->SetLocalPosition(position);
    }
    // No duration: the kick-back ends after its first frame.
    progress += _recoilTime > 0.f ? scene().time().deltaTime() / _recoilTime : 2.f;
    auto next = engine::NextFrame{};
    co_await next;
  }
  _recoilCoroutine = {};
}

}  // namespace game
