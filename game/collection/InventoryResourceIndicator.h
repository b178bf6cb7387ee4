#pragma once
// One amount counter of the HUD: an icon and a number that counts smoothly up or down to a new
// amount and swells briefly while it does. The inventory panel makes one per resource type and
// starts its changes; a change begun during another one starts from the number shown.

#include <limits>

#include <glm/vec2.hpp>

#include <glm/vec3.hpp>

#include "game/common/LanguageListener.h"
#include "platform/core/Component.h"

namespace engine {
class Image;
class Scene;
class Text;
class Transform;
}  // namespace engine

namespace game {

class InventoryResourceIndicator : public engine::Component {
 public:
  static constexpr float kIdle = std::numeric_limits<float>::max();  // change progress of a counter at rest
  static constexpr float kPulseDelay = 0.15f;  // share of the change before the swell begins
  static constexpr float kPulseSpeed = 2.2f;   // the swell takes 1 / 2.2 of the change

  engine::Text* counter = nullptr;
  engine::Image* icon = nullptr;
  engine::Image* iconBack = nullptr;  // optional shape behind the icon (a coin's rim)
  float _changeDuration = 0.8f;  // seconds
  glm::vec3 _startScale{1.f};
  glm::vec3 _targetScale{1.2f};

  // The HUD's counter: an icon at the left of a `size` rectangle (reference pixels) and the number
  // after it, in a white label of `fontSize` with a shadow. The icon is left blank for the panel.
  static InventoryResourceIndicator* Create(engine::Scene& scene, engine::Transform& parent, glm::vec2 size,
                                            float fontSize);

  // Shows `value` at once, without counting.
  void SetValue(float value);
  // Counts from the number shown now to `value`.
  void ChangeValue(float value);

  float currentValue() const { return _currentValue; }
  float targetValue() const { return _targetValue; }
  bool changing() const { return _changeProgress <= 1.f; }

 protected:
  void Update() override;

 private:
  void UpdateValue();

  float _currentValue = 0.f;
  float _targetValue = 0.f;
  float _oldValue = 0.f;
  float _changeProgress = kIdle;
  LanguageListener _language{[this] { UpdateValue(); }};
};

}  // namespace game
