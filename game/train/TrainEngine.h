#pragma once
// The front car of the train. It carries the spline follower that moves the whole train along the
// track, the leading spline wagon every other car binds to, the shaker that sways its model and its
// length along the spline. The train drives it; the composition root fills the references.

#include "platform/core/Component.h"

namespace engine {
class SplineFollower;
class SplineWagon;
}  // namespace engine

namespace game {

class WagonShake;

class TrainEngine : public engine::Component {
 public:
  engine::SplineFollower* follower = nullptr;  // moves the train by world distances
  engine::SplineWagon* splineWagon = nullptr;  // the leader the hold, the wagons and the end marker bind to
  WagonShake* shaker = nullptr;                // may be null: the engine then rides without swaying
  float size = 1.6f;                           // the engine's length along the spline, world units
};

}  // namespace game
