#pragma once
// Remembers where its object stood when it started, for a shake around that point. Shake() does
// nothing yet: the game's shakes of wagons and the hold are the train's own (WagonShake).

#include <glm/vec3.hpp>

#include "platform/core/Component.h"

namespace game {

class ObjectShake : public engine::Component {
 public:
  float shakeStrength = 0.2f;

  void Shake() {}
  glm::vec3 startLocalPosition() const { return _startLocalPosition; }

 protected:
  void Start() override;

 private:
  float _shakeTimeRemain = 0.f;
  glm::vec3 _startLocalPosition{0.f};
};

}  // namespace game
