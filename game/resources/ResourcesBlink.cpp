#include "game/resources/ResourcesBlink.h"

#include <algorithm>

#include "game/resources/ResourceVein.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshRenderer.h"

namespace game {

void ResourcesBlink::Awake() {
  if (_vein) _stageChange = _vein->onStageChange.Subscribe([this](int stage) { ChangeVisual(stage); });
}

void ResourcesBlink::OnDisable() {
  // Deactivation stops the routine; the next blink must not think one is still running.
  _blinking = {};
}

void ResourcesBlink::ChangeVisual(int) {
  _meshRenderer = nullptr;
  if (!_vein) return;
  const int stage = _vein->currentStage();
  if (stage < 0 || stage >= static_cast<int>(_vein->stages.size()) || !_vein->stages[stage]) return;
  _meshRenderer = _vein->stages[stage]->gameObject().GetComponent<engine::MeshRenderer>();
  UpdateMaterialsColor();
}

glm::vec4 ResourcesBlink::GetCurrentColor() const {
  const float p = _progress;
  if (p <= 0.5f) return _startColor + (_blinkColor - _startColor) * std::clamp(2.f * p, 0.f, 1.f);
  // The second half runs on p itself, so the glow drops to halfway as p passes 0.5 and reaches
  // black at p = 1: a flash, then a fade.
  return _blinkColor + (kBlack - _blinkColor) * std::clamp(p, 0.f, 1.f);
}

void ResourcesBlink::UpdateMaterialsColor() {
  if (_meshRenderer) _meshRenderer->glow = GetCurrentColor();
}

void ResourcesBlink::Blink() {
  if (_blinking) StopRoutine(_blinking);
  if (!isActiveAndEnabled()) return;
  _blinking = StartRoutine(BlinkCorutine());
}

engine::Routine ResourcesBlink::BlinkCorutine() {
  _startColor = GetCurrentColor();
  _progress = 0.f;
  UpdateMaterialsColor();
  for (;;) {
    auto frame = engine::NextFrame{};
    co_await frame;
    _progress += scene().time().deltaTime() / _timeToBlink;
    UpdateMaterialsColor();
    if (_progress >= 1.f) {
      _blinking = {};
      _startColor = kBlack;
      _progress = 0.f;
      co_return;
    }
  }
}

}  // namespace game
