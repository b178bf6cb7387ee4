/*
 * A press picks the time scale from the flag before flipping it, so presses alternate between
 * _speedUp and 1.
 */
#include "game/persistence/SaveController.h"

#include "platform/core/Input.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace game {

void SaveController::Update() {
  if (!scene().input().KeyDown("space")) return;
  scene().time().SetTimeScale(_isSpeedUp ? 1.f : _speedUp);
  _isSpeedUp = !_isSpeedUp;
}

}  // namespace game
