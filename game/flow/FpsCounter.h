#pragma once
// The frame-rate readout of the tuning panel: the average rate of the last ten frames, and below
// it the lowest rate of the current period, shown for criticalFpsShowTime and hidden for one frame
// between periods; beside them the median and 95th percentile of the latest frames' times, as the
// engine's frame statistics measure them. It also sets the application's target frame rate when it
// is created.

#include <array>
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace engine {
class Text;
}

namespace game {

class FpsCounter : public engine::Component {
 public:
  static constexpr int kFrames = 10;           // frames the average is taken over
  static constexpr std::int32_t kFirstThreshold = 999;  // any rate starts the first period
  static constexpr std::int32_t kPeriodEndThreshold = 1000;  // any rate starts the next period

  engine::Text* fpsPanel = nullptr;
  engine::Text* criticalFpsPanel = nullptr;  // its object is shown during a period
  engine::Text* frameTimePanel = nullptr;    // "median / p95 ms" of the engine's latest frames
  std::int32_t targetFrameRate = 60;
  float criticalFpsShowTime = 1.f;

  // 10 over the sum of the last ten frame times; frames not yet seen count as 0 s. 0 before any.
  float AverageFPS() const;
  std::int32_t minFps() const { return _minFps; }

 protected:
  void Awake() override;
  void Update() override;
  // Closing the panel stops the period's routine: the next opening starts a fresh period.
  void OnDisable() override;

 private:
  engine::Routine ShowCriticalFps(std::int32_t fps);

  std::int32_t _minFps = kFirstThreshold;
  engine::RoutineHandle _criticalFpsShow;
  std::int32_t _lastFrameIndex = 0;
  std::array<float, kFrames> _frameDeltaTimeArray{};
};

}  // namespace game
