#pragma once
// The HUD's bar for the train's hold: a fill that slides to the hold's fill over a short time and
// the numbers "current" and "/max" beside it, the current one counting through every whole number
// on the way. It listens to the hold's fill and capacity events. A hold holding more than its
// capacity (gold parts always get in) shows a full bar, in the full colour.

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/ObjectId.h"

namespace engine {
class Image;
class Scene;
class Text;
class Transform;
}  // namespace engine

namespace game {

class Ladle;

class CapacityCounter : public engine::Component {
 public:
  Ladle* _ladle = nullptr;
  engine::Image* _fillBar = nullptr;  // its fillAmount is the fill share (above 1 when over capacity)
  engine::Text* _currentCapacityText = nullptr;
  engine::Text* _maxCapacityText = nullptr;
  float timeToApplyValue = 0.4f;  // seconds the bar takes to reach a new fill
  glm::vec4 fillColor{0.42f, 0.85f, 0.32f, 1.f};  // the fill while there is room
  glm::vec4 fullColor{0.95f, 0.36f, 0.22f, 1.f};  // ... and once the hold is full

  // The HUD's hold bar, `size` reference pixels: a crate icon overlapping the bar's left end, the
  // fill inside a dark track and "current/max" centred on it.
  static CapacityCounter* Create(engine::Scene& scene, engine::Transform& parent, Ladle* ladle, glm::vec2 size);

  // A new fill: the bar slides from what it shows to `currentCount`.
  void UpdateFillBar(int currentCount);
  // A new capacity: the bar slides to the hold's fill and the "/max" text is rewritten.
  void UpdateFillBarClear();

  float shownValue() const { return _currentCapacityValue; }
  float timeFromLastChange() const { return _timeFromLastChange; }

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  float _timeFromLastChange = 0.f;
  float _applyValueProgress = 1.f;
  float _currentCapacityValue = 0.f;
  float _startCapacityValue = 0.f;
  float _targetCapacityValue = 0.f;
  engine::ObjectId _ladleObject;  // looked up again on the way out: the hold may already be gone
  engine::Subscription _fillSubscription, _capacitySubscription;
};

}  // namespace game
