#include "game/ui/ButtonScaler.h"

#include <algorithm>

#include "game/common/Ease.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/LayoutElement.h"

namespace game {

namespace {
constexpr float kAlphaSpeedUp = 1.5f;  // the alpha arrives after two thirds of the scale's time
const char* Written(bool value) { return value ? "True" : "False"; }
}  // namespace

void ButtonScaler::Awake() {
  if (!_objectToScale) _objectToScale = &transform();
}

void ButtonScaler::Start() { TakeNormalScale(); }

void ButtonScaler::TakeNormalScale() {
  if (_normalTaken) return;
  if (!_objectToScale) _objectToScale = &transform();
  _normalScale = _objectToScale->localScale();
  _normalTaken = true;
}

void ButtonScaler::Activate(bool state) {
  engine::Log::Infof("obj is {0} new is {1}", Written(_objectActive), Written(state));
  if (state == _objectActive) return;
  engine::Log::Info("Go");
  _objectActive = state;
  SetTargets(state);
  Restart();
}

void ButtonScaler::Show() {
  SetTargets(true);
  Restart();
}

void ButtonScaler::Hide() {
  SetTargets(false);
  Restart();
}

void ButtonScaler::SetTargets(bool shown) {
  TakeNormalScale();  // before anything is scaled: a button hidden before its start keeps its size
  _targetScale = shown ? _normalScale : _hidedScale;
  _targetAlpha = shown ? 1.f : 0.f;
}

void ButtonScaler::Restart() {
  if (!_objectToScale) _objectToScale = &transform();  // switched before it was ever active
  if (_scaling) StopRoutine(_scalingCorutine);
  _scaling = false;
  _progress = 0.f;
  if (!isActiveAndEnabled()) {  // nothing runs on a hidden object: it shows the target when it comes back
    _objectToScale->SetLocalScale(_targetScale);
    if (_canvasGroup) _canvasGroup->alpha = _targetAlpha;
    return;
  }
  _scalingCorutine = StartRoutine(Scaling());
}

engine::Routine ButtonScaler::Scaling() {
  _scaling = true;
  const glm::vec3 startScale = _objectToScale->localScale();
  const float startAlpha = _canvasGroup ? _canvasGroup->alpha : 1.f;
  while (_progress <= 1.f) {
    _objectToScale->SetLocalScale(startScale + (_targetScale - startScale) * Ease::OutCubic(_progress));
    if (_canvasGroup)
      _canvasGroup->alpha =
          startAlpha + std::clamp(Ease::OutCubic(kAlphaSpeedUp * _progress), 0.f, 1.f) * (_targetAlpha - startAlpha);
    if (_layoutElement) _layoutElement->minHeight = _progress;
    auto frame = engine::NextFrame{};
    co_await frame;
    _progress += scene().time().deltaTime() / _scaleDuration;
  }
  // The last eased step stops just short of the end: land on the targets.
  _objectToScale->SetLocalScale(_targetScale);
  if (_canvasGroup) _canvasGroup->alpha = _targetAlpha;
  _scaling = false;
}

}  // namespace game
