/*
 * Turns a burst of impact requests into spaced haptic pulses: each frame runs a countdown down,
 * and a request plays only once it has run out.
 */
#include "game/services/HapticsController.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/services/IHaptics.h"

namespace game {

HapticsController* HapticsController::instance = nullptr;

void HapticsController::Awake() {
  if (instance && instance != this) {
    scene().Destroy(this);
    return;
  }
  scene().RegisterInstance(instance, this);
  gameObject().SurviveSceneLoad();
}

void HapticsController::Update() {
  // Counting stops at zero: anything below means the same and would only drift.
  if (_impactDelayRemains > 0.f) _impactDelayRemains -= scene().time().deltaTime();
}

void HapticsController::PlayImpactVibration() {
  // An early request is dropped without reloading the countdown, so steady hits can't postpone the
  // next pulse.
  if (_impactDelayRemains > 0.f) return;
  _impactDelayRemains = impactDelay;
  if (auto* haptics = scene().Get<engine::IHaptics>()) haptics->Play(engine::HapticPreset::Light);
}

}  // namespace game
