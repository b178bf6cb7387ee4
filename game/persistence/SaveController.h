#pragma once
// A tuning aid of the game scene: the space key toggles a fast-forward of the game clock (six times
// by default) and back to normal speed. It will also reset the wagon configurations' levels at
// scene start once those configurations are in the scene.

#include <cstdint>

#include "platform/core/Component.h"

namespace game {

class SaveController : public engine::Component {
 public:
  std::int32_t _startLevel = 1;  // the wagon level every configuration starts the scene with
  float _speedUp = 6.f;          // the fast-forward's time scale
  bool isSpeedUp() const { return _isSpeedUp; }

 protected:
  void Update() override;

 private:
  bool _isSpeedUp = false;
};

}  // namespace game
