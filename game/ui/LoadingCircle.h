#pragma once
// Spins an interface rectangle about its view axis at a steady rate: the busy ring on the start
// cover while the field is being filled. Negative speeds turn clockwise on screen.

#include "platform/core/Component.h"

namespace engine {
class RectTransform;
}

namespace game {

class LoadingCircle : public engine::Component {
 public:
  engine::RectTransform* rectComponent = nullptr;  // taken from the object at start
  float rotateSpeed = -250.f;                       // degrees per second; negative is clockwise on screen

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace game
