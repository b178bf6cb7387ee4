#include "game/ui/Overlay.h"

#include <algorithm>

#include "game/common/Ease.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"

namespace game {

void Overlay::Awake() {
  if (!_canvasGroup) _canvasGroup = gameObject().GetComponent<engine::CanvasGroup>();
  // Start from what the group shows, so a panel built visible can be hidden.
  if (_canvasGroup) _currentAlpha = _canvasGroup->alpha;
}

void Overlay::Activate(bool state) {
  // At rest the group shows what it shows: someone may have set it (or the group was given late).
  if (!_canvasGroup) _canvasGroup = gameObject().GetComponent<engine::CanvasGroup>();
  if (_canvasGroup && !(_isChangingState && IsRunning(_fade))) _currentAlpha = _canvasGroup->alpha;
  _targetAlpha = state ? 1.f : 0.f;
  TryChange();
}

void Overlay::TryChange() {
  if (_currentAlpha == _targetAlpha) return;
  _progress = 0.f;
  if (_isChangingState && IsRunning(_fade)) return;  // the running fade picks up the new target
  if (!isActiveAndEnabled()) {  // nothing runs on a hidden object: it shows the target when it comes back
    _currentAlpha = _targetAlpha;
    if (_canvasGroup) _canvasGroup->alpha = _currentAlpha;
    _isChangingState = false;
    return;
  }
  _fade = StartRoutine(Fade());
}

engine::Routine Overlay::Fade() {
  _isChangingState = true;
  while (_currentAlpha != _targetAlpha) {
    const float share = std::clamp(Ease::OutCubic(_progress), 0.f, 1.f);
    _currentAlpha = share >= 1.f ? _targetAlpha : _currentAlpha + (_targetAlpha - _currentAlpha) * share;
    if (_canvasGroup) _canvasGroup->alpha = _currentAlpha;
    auto frame = engine::NextFrame{};
    co_await frame;
    _progress += scene().time().deltaTime() / _changeDuration;
  }
  _isChangingState = false;
}

}  // namespace game
