/*
 * Shows the average frame rate over a ring of recent frame times, the frame-time statistics, and
 * for a while the lowest recent rate. Update feeds the ring and starts ShowCriticalFps on a new
 * low; both share _minFps, the rate the next low must beat.
 */
#include "game/flow/FpsCounter.h"

#include <fmt/format.h>

#include "game/common/Rounding.h"
#include "platform/core/Application.h"
#include "platform/core/FrameStats.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"

namespace game {

void FpsCounter::Awake() {
  if (auto* application = scene().Get<engine::Application>()) application->SetTargetFrameRate(targetFrameRate);
  _frameDeltaTimeArray.fill(0.f);
}

float FpsCounter::AverageFPS() const {
  float total = 0.f;
  for (float time : _frameDeltaTimeArray) total += time;
  // Frames over total time, not a mean of rates: 10 ms and 30 ms average to 2 / 0.04 = 50, not 67.
  return total > 0.f ? static_cast<float>(kFrames) / total : 0.f;
}

void FpsCounter::Update() {
  const float frameTime = scene().time().unscaledDeltaTime();
  _frameDeltaTimeArray[static_cast<std::size_t>(_lastFrameIndex)] = frameTime;
  _lastFrameIndex = (_lastFrameIndex + 1) % kFrames;
  if (fpsPanel) fpsPanel->text = fmt::format("{}", Rounding::RoundToEven(AverageFPS()));
  if (const auto* stats = scene().Get<engine::FrameStats>(); stats && frameTimePanel)
    frameTimePanel->text = fmt::format("{:.1f} / {:.1f} ms", stats->RecentMedianMs(), stats->RecentP95Ms());
  if (frameTime <= 0.f) return;  // a frame of no time has no rate
  const std::int32_t rate = Rounding::RoundToEven(1.f / frameTime);
  if (rate < _minFps) {
    // The earlier routine would otherwise hide the panel and reset _minFps partway through the new
    // low's display.
    StopRoutine(_criticalFpsShow);
    _criticalFpsShow = StartRoutine(ShowCriticalFps(rate));
  }
}

void FpsCounter::OnDisable() {
  // A stopped routine never reaches its own reset, so the threshold and the panel are restored
  // here.
  StopRoutine(_criticalFpsShow);
  _minFps = kPeriodEndThreshold;
  if (criticalFpsPanel) criticalFpsPanel->gameObject().SetActive(false);
}

engine::Routine FpsCounter::ShowCriticalFps(std::int32_t fps) {
  if (criticalFpsPanel) criticalFpsPanel->gameObject().SetActive(true);
  // While 20 is showing, a frame at 15 restarts the display and one at 25 leaves it alone.
  _minFps = fps;
  // The small "min:" caption is a label of its own beside this one.
  if (criticalFpsPanel) criticalFpsPanel->text = fmt::format("{}", fps);
  auto shown = engine::WaitSeconds{criticalFpsShowTime};
  co_await shown;
  _minFps = kPeriodEndThreshold;
  if (criticalFpsPanel) criticalFpsPanel->gameObject().SetActive(false);
  _criticalFpsShow = {};
}

}  // namespace game
