#pragma once
// What a merge says on screen: the kept wagon's new level ("Lv 2!") pops up over it and rises and
// fades, and the HUD's wagon pill gives a pulse, so the merge reads as a gain although the count
// of wagons falls. It listens to the train's wagonMerged.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/ObjectId.h"

namespace engine {
class CanvasGroup;
class GameObject;
class RectTransform;
class Scene;
class Text;
class Transform;
}  // namespace engine

namespace game {

class Train;

class MergeFeedback : public engine::Component {
 public:
  static constexpr float kSeconds = 1.3f;   // the popup's life
  static constexpr float kRise = 140.f;     // reference pixels it climbs meanwhile
  static constexpr float kTextSize = 64.f;

  Train* train = nullptr;
  engine::Transform* counter = nullptr;  // the wagon pill, which pulses

  // The popup on a canvas of its own over the field, listening to `train`.
  static MergeFeedback* Create(engine::Scene& scene, Train* train, engine::Transform* counter);

  void Show(int wagonIndex);
  bool showing() const { return _left > 0.f; }
  const engine::Text* text() const { return _text; }

 protected:
  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  engine::RectTransform* _box = nullptr;
  engine::CanvasGroup* _group = nullptr;
  engine::Text* _text = nullptr;
  engine::ObjectId _wagon;  // followed while the popup shows
  engine::ObjectId _trainObject;
  engine::Subscription _merged;
  float _left = 0.f;
};

}  // namespace game
