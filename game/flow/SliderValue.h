#pragma once
// The number beside a tuning slider: the label on this object follows the slider's value with one
// decimal. It listens to the slider from creation and shows its value whenever it is shown, so a
// slider set while the panel was closed reads right when it opens.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/ObjectId.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

namespace game {

class SliderValue : public engine::Component {
 public:
  engine::Slider* slider = nullptr;

  // Shows `value` on the label.
  virtual void ChangeValue(float value);
  engine::Text* text() const { return _text; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

  engine::Text* _text = nullptr;

 private:
  engine::Subscription _changed;
  engine::ObjectId _sliderId{};
};

}  // namespace game
