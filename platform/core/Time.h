#pragma once
// The scene's clock. The frame loop writes it; components read it. Inside a physics step
// deltaTime() is the physics step, so code and routines driven by physics steps read the time of
// their own step, as the frame-driven ones read the frame's.

#include <cstdint>

namespace engine {

class Time {
 public:
  static constexpr float kPhysicsStep = 0.02f;  // 50 Hz, the step every physics-step routine is written against
  static constexpr float kMaxFrameTime = 0.1f;  // a long frame counts as this much, so the game never jumps far

  float deltaTime() const { return _inPhysicsStep ? fixedDeltaTime() : _deltaTime; }
  float unscaledDeltaTime() const { return _unscaledDeltaTime; }
  float fixedDeltaTime() const { return kPhysicsStep; }
  float timeScale() const { return _timeScale; }
  void SetTimeScale(float scale) { _timeScale = scale < 0.f ? 0.f : scale; }

  double time() const { return _time; }                  // game time since the scene began
  double unscaledTime() const { return _unscaledTime; }  // real time since the scene began
  std::int64_t frameCount() const { return _frameCount; }
  std::int64_t physicsStepCount() const { return _physicsSteps; }
  bool inPhysicsStep() const { return _inPhysicsStep; }

  // Called by the frame loop only.
  void BeginFrame(float realDeltaTime);
  void SetInPhysicsStep(bool inStep) { _inPhysicsStep = inStep; }
  void CountPhysicsStep() { ++_physicsSteps; }
  // Physics steps due this frame; the remainder stays for the next.
  int TakeDuePhysicsSteps();

 private:
  float _deltaTime = 0.f;
  float _unscaledDeltaTime = 0.f;
  float _timeScale = 1.f;
  double _time = 0.0;
  double _unscaledTime = 0.0;
  double _physicsAccumulator = 0.0;
  std::int64_t _frameCount = 0;
  std::int64_t _physicsSteps = 0;
  bool _inPhysicsStep = false;
};

}  // namespace engine
