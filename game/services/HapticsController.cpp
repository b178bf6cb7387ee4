#include "game/services/HapticsController.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/services/IHaptics.h"

namespace game {

namespace {

engine::HapticPreset PresetOf(HapticsController::Kind kind) {
  switch (kind) {
    case HapticsController::Kind::Strike:
    case HapticsController::Kind::Pickup: return engine::HapticPreset::Light;
    case HapticsController::Kind::Refused: return engine::HapticPreset::Failure;
    default: return engine::HapticPreset::Medium;
  }
}

}  // namespace

HapticsController* HapticsController::instance = nullptr;

void HapticsController::Awake() {
  if (instance && instance != this) {
    scene().Destroy(this);
    return;
  }
  scene().RegisterInstance(instance, this);
  gameObject().SurviveSceneLoad();
}

// Real time: what a hand feels does not speed up with the game's time scale.
void HapticsController::Update() { _time += scene().time().unscaledDeltaTime(); }

void HapticsController::Play(Kind kind) {
  const auto k = static_cast<std::size_t>(kind);
  if (kind == Kind::Strike && !strikes) return;
  const double wait = kind == Kind::Strike ? impactDelay : coolDown[k];
  if (_playedKind[k] && _time - _lastOfKind[k] < wait - 1e-6) return;
  // The oldest of the last four must be a second old before a fifth may play.
  if (_plays >= kMaxPerSecond && _time - _lastPlayed.front() < 1.0 - 1e-6) return;
  if (_plays < kMaxPerSecond) ++_plays;
  for (std::size_t i = 0; i + 1 < _lastPlayed.size(); ++i) _lastPlayed[i] = _lastPlayed[i + 1];
  _lastPlayed.back() = _time;
  _lastOfKind[k] = _time;
  _playedKind[k] = true;
  if (auto* haptics = scene().Get<engine::IHaptics>()) haptics->Play(PresetOf(kind));
}

}  // namespace game
