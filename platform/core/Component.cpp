/*
 * Forwards a component's enabling and its routines to the scene, which does the work, while the
 * component keeps the enabled flag and the record of routines it owns.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"

namespace engine {

bool Component::isActiveAndEnabled() const {
  return _enabled && !_destroyed && _object->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  // Setting the same state again must not reach the scene a second time.
  if (_enabled == enabled) return;
  _enabled = enabled;
  if (enabled) scene().Enable(this);
  else scene().Disable(this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!isActiveAndEnabled()) {
    Log::Errorf("routine: '{}' cannot start a routine while inactive", _object->name());
    return {};
  }
  // Passing _routines ties the routine to this component, which is what lets StopAllRoutines stop
  // this component's own.
  return scene().routines().Start(std::move(routine), &_routines);
}

void Component::StopRoutine(RoutineHandle& handle) {
  scene().routines().Stop(handle);
  handle = {};
}

void Component::StopAllRoutines() { scene().routines().StopAll(_routines); }

bool Component::IsRunning(RoutineHandle handle) const { return scene().routines().IsRunning(handle); }

}  // namespace engine
