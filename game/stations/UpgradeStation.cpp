/*
 * Shows and hides a menu panel as the train comes and goes. Step polls CheckForTrain, and
 * _isActive lets Open and Close run once per visit instead of on every step. Both cancel the
 * panel's running tweens before starting their own.
 */
#include "game/stations/UpgradeStation.h"

#include "game/train/Train.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/core/Tween.h"

namespace game {

void UpgradeStation::Step() {
  if (CheckForTrain()) {
    if (_isActive || !train || !train->IsInteractable()) return;
    train->IncreaseBreakSpeed();
    Open();
    _isActive = true;
  } else if (_isActive) {
    Close();
    _isActive = false;
  }
}

void UpgradeStation::Open() {
  if (!menu) return;
  // A close still shrinking the panel would hide it again when it ends.
  scene().tweens().CancelAll(*menu);
  menu->transform().SetLocalScale(glm::vec3(0.f));
  menu->SetActive(true);
  scene().tweens().Scale(*menu, glm::vec3(1.f), kOpenSeconds).SetEase(engine::EaseType::OutBack);
}

void UpgradeStation::Close() {
  if (!menu) return;
  scene().tweens().CancelAll(*menu);
  // The callback keeps its own copy of the pointer, so reassigning menu during the shrink does not
  // redirect it.
  engine::GameObject* panel = menu;
  scene().tweens().Scale(*menu, glm::vec3(0.f), kCloseSeconds).SetEase(engine::EaseType::InBack).SetOnComplete([panel] {
    panel->SetActive(false);
  });
}

}  // namespace game
