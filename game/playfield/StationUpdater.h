#pragma once
// Puts a building that rides the track (a station) onto the track's spline shortly after start,
// once the track has rebuilt its shape from the save. It drives the spline positioner on its own
// object and owns nothing.

#include "platform/core/Component.h"

namespace engine {
class Spline;
class SplinePositioner;
}  // namespace engine

namespace game {

class StationUpdater : public engine::Component {
 public:
  static constexpr float kDelay = 0.5f;  // seconds: the persistence manager has loaded the track by then

  // A null positioner is looked up on the same object when the component starts.
  StationUpdater(engine::Spline* spline, engine::SplinePositioner* positioner = nullptr)
      : _spline(spline), _positioner(positioner) {}

 protected:
  void Start() override;

 private:
  engine::Routine AttachToSpline();

  engine::Spline* _spline;
  engine::SplinePositioner* _positioner;
};

}  // namespace game
