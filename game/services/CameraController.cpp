#include "game/services/CameraController.h"

#include <algorithm>

#include <glm/common.hpp>

#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace game {

void CameraController::MoveBack() {
  _needToMove = true;
  _currentTime = 0.f;
  _startVector = transform().position();
  _targetVector = _startVector - kMoveBackDistance * transform().forward();
}

void CameraController::FixedUpdate() {
  if (!_needToMove) return;
  // A move time of 0 (or less) is a jump, not a division by zero.
  _currentTime = timeToChange > 0.f ? _currentTime + scene().time().deltaTime() / timeToChange : 1.f;
  // Steps that add up to the move time fall a rounding short of 1; they finish it all the same.
  if (_currentTime >= 1.f - kDoneTolerance) {
    _currentTime = 1.f;
    _needToMove = false;
  }
  transform().SetPosition(glm::mix(_startVector, _targetVector, std::clamp(_currentTime, 0.f, 1.f)));
}

}  // namespace game
