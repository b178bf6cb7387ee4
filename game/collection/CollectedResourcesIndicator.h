#pragma once
// A "+amount" popup: each ChangeValue adds to the amount it shows and gives the text a small kick;
// the popup rises into view, stays while amounts keep arriving, then sinks away and starts again
// from nothing. Hidden (scale 0) until the first amount.

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Tween.h"

namespace engine {
class RectTransform;
class Scene;
class Text;
class Transform;
}  // namespace engine

namespace game {

class CollectedResourcesIndicator : public engine::Component {
 public:
  engine::Text* _collectedText = nullptr;
  glm::vec3 _impactScale{1.1f, 1.1f, 1.f};
  float _startY = 15.f;    // reference pixels of its rectangle's height while hidden
  float _targetY = -15.f;  // ... and while shown
  float _newResourcesShowTime = 1.f;  // seconds it stays after the last amount

  // A gold "+amount" label of `fontSize` under `parent`, anchored at its bottom centre.
  static CollectedResourcesIndicator* Create(engine::Scene& scene, engine::Transform& parent, float fontSize);

  void ChangeValue(float collected);

  float currentAmount() const { return _currentAmount; }
  bool isShowing() const { return _isShowing; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  void MoveTo(float y, float seconds, engine::EaseType ease);
  void ScaleTo(float scale, float seconds, engine::EaseType ease);

  engine::RectTransform* _rect = nullptr;
  engine::TweenId impactEffectId = 0;
  engine::TweenId _moveTweenId = 0;
  engine::TweenId _scaleTweenId = 0;
  float _timeLeft = 0.f;
  float _currentAmount = 0.f;
  bool _isShowing = false;
};

}  // namespace game
