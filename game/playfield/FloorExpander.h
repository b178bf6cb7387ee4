#pragma once
// Tells the ground material where the lawn inside the track ends ("_Lawn": left, right, bottom and
// top edge in world units) and eases that boundary outward when the track grows. The track drives
// it: AdjustFloor when a stretch begins and after loading; it reads the track's extents and the
// grid's tile size, and shares the ground material with the floor's renderer.

#include <memory>

#include <glm/vec4.hpp>

#include "platform/core/Component.h"
#include "platform/render/Material.h"

namespace game {

class TeckTrack;

class FloorExpander : public engine::Component {
 public:
  static constexpr const char* kLawnProperty = "_Lawn";

  FloorExpander(TeckTrack* road, std::shared_ptr<engine::Material> floorMaterial, float changeTime = 1.f,
                float offset = 0.2f)
      : _changeTime(changeTime), _offset(offset), _road(road), _floorMaterial(std::move(floorMaterial)) {}

  // Launches FloorAdjuster.
  void AdjustFloor();
  // Eases the bounds from the last ones to those of the track's present extents, once per frame.
  engine::Routine FloorAdjuster();
  glm::vec4 GetSizeForFloor() const;
  void SetSize(glm::vec4 size);

  glm::vec4 sides() const { return _sides; }
  const std::shared_ptr<engine::Material>& floorMaterial() const { return _floorMaterial; }

 protected:
  void Awake() override;

 private:
  glm::vec4 _sides{0.f};  // x left, y right (X); z bottom, w top (Z)
  float _changeTime;      // seconds of a boundary change
  float _offset;          // cells the lawn stops short of the line one cell inside the track
  TeckTrack* _road;
  std::shared_ptr<engine::Material> _floorMaterial;
};

}  // namespace game
