/*
 * Records the object's local position at start as its rest point.
 */
#include "game/ui/ObjectShake.h"

#include "platform/core/Transform.h"

namespace game {

void ObjectShake::Start() {
  _startLocalPosition = transform().localPosition();
  _shakeTimeRemain = 0.f;
}

}  // namespace game
