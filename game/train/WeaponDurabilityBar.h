#pragma once
// The small bar over a wagon that shows its tool's durability left: a dark frame and a fill that
// shrinks toward the car's rear, two thin boxes in world space facing the camera from above. It
// shows only once the tool is worn, so a train of fresh wagons is not a row of full bars. The tool
// sets its progress; its object is deactivated when the tool is spent.

#include "platform/core/Component.h"

namespace engine {
class MeshRenderer;
class Transform;
}  // namespace engine

namespace game {

class ProgressBar;

class WeaponDurabilityBar : public engine::Component {
 public:
  static constexpr float kWidth = 1.1f;     // world units; a little narrower than a wagon
  static constexpr float kHeight = 0.16f;   // thick enough to read from the camera's height
  static constexpr float kBorder = 0.035f;  // frame around the fill

  // Builds the frame and the fill under `parent` at its local `height`, full.
  static WeaponDurabilityBar* Create(engine::Transform& parent, float height);

  // `progress` 0..1 (clamped): the fill's share of the bar; its colour runs red to green.
  void SetProgress(float progress);
  float progress() const { return _progress; }
  bool shown() const;  // drawn: worn, and on an active object

  bool hideWhenFull = true;  // a full bar tells nothing; off, it always shows

 private:
  ProgressBar* _bar = nullptr;  // sizes and colours the fill
  engine::Transform* _fill = nullptr;
  engine::MeshRenderer* _frameRenderer = nullptr;
  engine::MeshRenderer* _fillRenderer = nullptr;
  float _progress = 1.f;
};

}  // namespace game
