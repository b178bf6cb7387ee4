#include "game/ui/ButtonActivity.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "game/common/Ease.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"

namespace game {

void ButtonActivity::Activate(bool state) {
  _targetAlpha = state ? _normalAlpha : _hidedAlpha;
  _targetColor = state ? _normalColor : _hidedColor;
  TryChange();
}

void ButtonActivity::TryChange() {
  const glm::vec4 gap = _currentColor - _targetColor;
  if (glm::dot(gap, gap) < kSameColor) return;
  _progress = 0.f;
  _startColor = _currentColor;
  if (_isChangingState && IsRunning(_fade)) return;  // the running fade picks up the new start and target
  if (!isActiveAndEnabled()) {  // nothing runs on a hidden object: it shows the target when it comes back
    _currentColor = _targetColor;
    for (engine::Image* image : _imagesToFade)
      if (image) image->color = _currentColor;
    _isChangingState = false;
    return;
  }
  _fade = StartRoutine(Fade());
}

engine::Routine ButtonActivity::Fade() {
  _isChangingState = true;
  while (_progress <= 1.f) {
    _currentColor = _startColor + (_targetColor - _startColor) * std::clamp(Ease::OutCubic(_progress), 0.f, 1.f);
    for (engine::Image* image : _imagesToFade)
      if (image) image->color = _currentColor;
    auto frame = engine::NextFrame{};
    co_await frame;
    _progress += scene().time().deltaTime() / _fadeDuration;
  }
  // The last eased step stops just short of the end: land on the target.
  _currentColor = _targetColor;
  for (engine::Image* image : _imagesToFade)
    if (image) image->color = _currentColor;
  _isChangingState = false;
}

}  // namespace game
