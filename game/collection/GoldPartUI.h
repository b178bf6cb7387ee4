#pragma once
// One flying coin image of the FlyingPartsUI pool: it pops in, flies on an arc from where a gold
// part was to the money counter, shrinks away at the end of the flight and then adds its value to
// the second currency (SpecialGold) and goes back to its pool.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace game {

class FlyingPartsUI;
class Inventory;

class GoldPartUI : public engine::Component {
 public:
  static constexpr float kTimeJitter = 0.15f;  // each coin's flight is up to this much shorter or longer, so a burst spreads

  glm::vec2 _flyCurveOffset{100.f, 100.f};  // window pixels the arc bulges at mid-flight
  float _timeToFly = 2.f;                   // seconds
  FlyingPartsUI* _pool = nullptr;
  Inventory* _inventory = nullptr;
  float value = 0.f;

  // Flies from the coin's current window position to `target` (a window point).
  void Fly(glm::vec3 target);
  bool flying() const;
  void StopFlying();

  // Where the coin's centre is, in window pixels (y down); SetScreenPosition moves it there.
  glm::vec2 screenPosition() const { return _screenPosition; }
  void SetScreenPosition(glm::vec2 windowPoint);

 private:
  engine::Routine Flying(glm::vec3 target);

  engine::RoutineHandle _flight;
  glm::vec2 _screenPosition{0.f};
};

}  // namespace game
