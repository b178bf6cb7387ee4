#pragma once
// The gold part: taken by the train it does not go into the hold but flies, on a bulging arc and
// shrinking at the end, to the money counter's place in the world, with an outline that grows
// around it, and is counted into the inventory once, on arrival. It is taken even in its drop arc.
// The flight and the outline are stepped by the part each frame, like the plain part's motions.

#include <glm/vec3.hpp>

#include "game/collection/ResourceCollectable.h"

namespace engine {
class MeshRenderer;
}

namespace game {

class GoldCollectable : public ResourceCollectable {
 public:
  static constexpr float kFlightTimeRandomness = 0.15f;  // seconds either way around a one-second flight
  static constexpr float kShrinkBeforeArrival = 0.15f;   // the shrink starts this long before the flight ends
  static constexpr glm::vec3 kFlightBulge{-6.f, 8.f, -8.f};  // world units the arc swings out by at its middle

  // A see-through shell around the part, shown while the part flies, its size growing with `width`.
  struct Outline {
    engine::MeshRenderer* renderer = nullptr;  // on a child of the part
    float growth = 0.45f;                      // the shell is 1 + growth × width times the part
    bool enabled() const { return _enabled; }
    float width() const { return _width; }
    void SetEnabled(bool enabled);
    void SetWidth(float width);

   private:
    bool _enabled = false;
    float _width = 0.f;
  };

  Outline _outline;

  void Take(engine::Transform* target, ITrainHold* train) override;
  void ReturnToPool() override;

  bool isFlying() const { return _flight.running; }
  float flightTime() const { return _flight.duration; }

 protected:
  void Update() override;
  void StopMotions() override;

 private:
  struct Flight {
    bool running = false;
    glm::vec3 start{0.f};
    float p = 0.f;
    float duration = 1.f;  // 1 + r seconds
  };
  struct OutlineGrowth {
    bool running = false;
    float t = 0.f;
  };

  void StepFlight(float dt);
  void StepOutline(float dt);
  glm::vec3 UiPoint() const;

  Flight _flight;
  OutlineGrowth _outlineGrowth;
};

}  // namespace game
