#include "platform/core/Time.h"

#include <algorithm>

namespace engine {

void Time::BeginFrame(float realDeltaTime) {
  _unscaledDeltaTime = std::clamp(realDeltaTime, 0.f, kMaxFrameTime);
  _deltaTime = _unscaledDeltaTime * _timeScale;
  _time += _deltaTime;
  _unscaledTime += _unscaledDeltaTime;
  _physicsAccumulator += _deltaTime;
  ++_frameCount;
}

int Time::TakeDuePhysicsSteps() {
  // A tiny epsilon keeps 0.1 s of game time at exactly five steps despite float rounding.
  constexpr double kEpsilon = 1e-7;
  const int steps = static_cast<int>((_physicsAccumulator + kEpsilon) / kPhysicsStep);
  _physicsAccumulator = std::max(0.0, _physicsAccumulator - steps * static_cast<double>(kPhysicsStep));
  return steps;
}

}  // namespace engine
