/*
 * Start settles which positioner to use, then a routine waits kDelay seconds and hands it the
 * spline.
 */
#include "game/playfield/StationUpdater.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/spline/Spline.h"
#include "platform/spline/SplinePositioner.h"

namespace game {

void StationUpdater::Start() {
  if (!_positioner) _positioner = gameObject().GetComponent<engine::SplinePositioner>();
  if (!_positioner) {
    engine::Log::Errorf("station '{}': no spline positioner to place it with", gameObject().name());
    return;
  }
  // Started only once a positioner is known, because the routine uses the pointer without checking
  // it.
  StartRoutine(AttachToSpline());
}

engine::Routine StationUpdater::AttachToSpline() {
  auto wait = engine::WaitSeconds{kDelay};
  co_await wait;
  _positioner->SetSpline(_spline);
}

}  // namespace game
