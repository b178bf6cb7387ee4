#pragma once
// The marker that rides behind the last wagon: new wagons appear above it, and the train keeps it
// at the end of the line each frame through its spline wagon. Its shaker is not driven by the train.

#include "platform/core/Component.h"

namespace engine {
class SplineWagon;
}  // namespace engine

namespace game {

class WagonShake;

class EndPoint : public engine::Component {
 public:
  engine::SplineWagon* splineWagon = nullptr;
  WagonShake* shaker = nullptr;
};

}  // namespace game
