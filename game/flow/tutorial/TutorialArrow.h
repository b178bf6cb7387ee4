#pragma once
// A bobbing arrow that scene events can pop in and out: Enable springs it up from nothing and
// starts the bob (an endless up-and-down of the arrow graphic), Disable springs it away and puts
// the graphic back at rest. It can also bob from the start. Nothing in the game calls it yet.

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Tween.h"

namespace engine {
class Transform;
}

namespace game {

class TutorialArrow : public engine::Component {
 public:
  static constexpr float kBobSeconds = 1.f;  // one way of the bob: a calm pulse that draws the eye

  engine::Transform* _arrow = nullptr;  // the arrow graphic, a child of this object
  bool _playAnimationOnStart = false;
  float _yMove = 1.f;  // bob height in the arrow's local units

  float scaleTime() const { return _scaleTime; }  // seconds of the pop in and the pop out
  void SetScaleTime(float seconds) { _scaleTime = seconds; }

  void Enable();
  void Disable();
  bool bobbing() const;

 protected:
  void OnEnable() override;

 private:
  void StartBob();
  void StopBob();

  float _scaleTime = 0.3f;
  engine::TweenId _pingPongAnimation = 0;
  engine::TweenId _scaling = 0;
  glm::vec3 _localArrowPosition{0.f};  // the graphic's rest position
  bool _restTaken = false;
};

}  // namespace game
