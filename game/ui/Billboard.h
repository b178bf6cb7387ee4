#pragma once
// Turns its object to face the camera after every frame's updates: labels and bars that stand in
// the world stay readable however the camera moves. With _ignoreY it only turns about the
// vertical; with _revertForward it faces away (for meshes whose front is their back).

#include "platform/core/Component.h"

namespace engine {
class Camera;
}

namespace game {

class Billboard : public engine::Component {
 public:
  engine::Camera* targetCamera = nullptr;  // the main camera when left empty
  bool _ignoreY = false;
  bool _revertForward = false;

 protected:
  void Awake() override;
  void LateUpdate() override;
};

}  // namespace game
