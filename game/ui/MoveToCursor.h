#pragma once
// Keeps its object under the pointer: after every frame's updates it moves to the world point
// the camera projects the pointer to, at the object's own depth in front of the camera (a
// debug marker, or a hand that follows the finger).

#include "platform/core/Component.h"

namespace engine {
class Camera;
}

namespace game {

class MoveToCursor : public engine::Component {
 public:
  engine::Camera* _camera = nullptr;  // the main camera when left empty
  // Skips the move in the frame the pointer goes down (the pointer's first button; _mouseKey names it).
  bool _onlyOnClick = false;
  int _mouseKey = 0;

 protected:
  void Awake() override;
  void LateUpdate() override;
};

}  // namespace game
