/*
 * Swings a progress value between 0 and 1 and eases the scale from it; an end is noticed on the
 * update after it is reached, which then turns the direction or, with `once`, stops and puts the
 * start scale back in one step.
 */
#include "game/ui/ConstantScaler.h"

#include "game/common/Ease.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace game {

void ConstantScaler::TakeScale() {
  _startScale = transform().localScale();
  _targetScale = _startScale * scaleMultiplier;
}

void ConstantScaler::Start() { TakeScale(); }

void ConstantScaler::Scale() {
  TakeScale();
  _progress = 0.f;
  _scaleToOne = true;
  SetEnabled(true);
}

void ConstantScaler::Stop() {
  SetEnabled(false);
  transform().SetLocalScale(_startScale);
}

void ConstantScaler::Update() {
  if (_progress >= 1.f) {
    _scaleToOne = false;
    if (once) {
      Stop();
      return;
    }
  } else if (_progress <= 0.f) {
    _scaleToOne = true;
  }
  // With scaleTime 2 and a 0.02 s frame the step is 0.01, about 100 frames each way.
  const float step = scene().time().deltaTime() / scaleTime;
  _progress += _scaleToOne ? step : -step;
  transform().SetLocalScale(_startScale + (_targetScale - _startScale) * Ease::InOutCubic(_progress));
}

}  // namespace game
