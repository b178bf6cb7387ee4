#pragma once
// A breathing pulse: the object's scale eases between its scale at start and that scale times
// scaleMultiplier, up and down for ever, or, with `once`, up a single time and back to where it
// began, after which the component switches itself off. Scale() restarts it from the current scale.

#include <glm/vec3.hpp>

#include "platform/core/Component.h"

namespace game {

class ConstantScaler : public engine::Component {
 public:
  bool once = false;
  float scaleMultiplier = 1.1f;
  float scaleTime = 1.f;  // seconds each way

  // Starts a pulse from the current scale and enables the component.
  void Scale();
  // Disables the component and puts back the scale it started from.
  void Stop();

  glm::vec3 startScale() const { return _startScale; }

 protected:
  void Start() override;
  void Update() override;

 private:
  void TakeScale();

  bool _scaleToOne = true;  // moving toward the target
  float _progress = 0.f;
  glm::vec3 _startScale{1.f};
  glm::vec3 _targetScale{1.f};
};

}  // namespace game
