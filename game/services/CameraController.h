#pragma once
// A one-shot move of the camera back along its view: MoveBack() glides it two units away from what
// it looks at over `timeToChange` seconds of physics steps. Nothing in the game calls it yet; it is
// there for scene events (a cut-scene, a reveal) that want the camera a little further out.

#include <glm/vec3.hpp>

#include "platform/core/Component.h"

namespace game {

class CameraController : public engine::Component {
 public:
  static constexpr float kMoveBackDistance = 2.f;  // world units along the view, a noticeable but small step

  static constexpr float kDoneTolerance = 1e-4f;   // progress: float steps summing to the move time land this close to 1

  float timeToChange = 1.f;  // seconds of the move

  void MoveBack();
  bool isMoving() const { return _needToMove; }

 protected:
  void FixedUpdate() override;

 private:
  bool _needToMove = false;
  glm::vec3 _startVector{0.f};
  glm::vec3 _targetVector{0.f};
  float _currentTime = 0.f;  // progress, 0 to 1
};

}  // namespace game
