/*
 * Computes the lawn's bounds from the track's extents and writes them to the ground material, at
 * once on Awake and eased over frames by AdjustFloor's routine.
 */
#include "game/playfield/FloorExpander.h"

#include "game/common/Ease.h"
#include "game/playfield/TeckTrack.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace game {

void FloorExpander::Awake() {
  _sides = GetSizeForFloor();
  SetSize(_sides);
}

void FloorExpander::AdjustFloor() { StartRoutine(FloorAdjuster()); }

engine::Routine FloorExpander::FloorAdjuster() {
  const glm::vec4 start = _sides;
  const glm::vec4 target = GetSizeForFloor();
  _sides = target;  // a second change starts from here while this one is still easing
  float progress = 0.f;
  while (true) {
    SetSize(start + (target - start) * Ease::InOutCubic(progress));
    auto frame = engine::NextFrame{};
    co_await frame;
    progress += _changeTime > 0.f ? scene().time().deltaTime() / _changeTime : 2.f;  // no duration: at once
    if (progress > 1.f) break;
  }
  // The loop ends once progress passes 1, so the last eased step may fall short; this sets the
  // exact bounds.
  SetSize(_sides);
}

glm::vec4 FloorExpander::GetSizeForFloor() const {
  if (!_road) return _sides;
  const float t = _road->TileSize();
  const float ox = _road->offsetToResources.x;
  const float oy = _road->offsetToResources.y;
  const float e = _offset;
  // With width.x 5, ox 1, e 0.2 and t 2, the left edge is -((5 - 1 - 1 - 0.2) * 2) = -5.6.
  return glm::vec4(-((_road->width.x - 1 - ox - e) * t), (_road->width.y - 1 - ox - e) * t,
                   -((_road->height.y - 1 - oy - e) * t), (_road->height.x - 1 - oy - e) * t);
}

void FloorExpander::SetSize(glm::vec4 size) {
  if (_floorMaterial) _floorMaterial->SetVector(kLawnProperty, size);
}

}  // namespace game
