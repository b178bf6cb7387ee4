#pragma once
// The base of every behaviour placed on a scene object. The scene calls the lifecycle hooks in the
// order written down in docs/engine.md: Awake at creation (once the object is active in the
// hierarchy), OnEnable every time it becomes enabled, Start once before its first Update, then
// FixedUpdate per physics step, Update per frame and LateUpdate after all updates; OnDisable and
// OnDestroy on the way out. A component also owns the routines it starts.

#include <cstdint>

#include "platform/core/Routine.h"

namespace engine {

class GameObject;
class Scene;
class Transform;

class Component {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& gameObject() const { return *_object; }
  Transform& transform() const;
  Scene& scene() const;

  bool enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  // Enabled and on an object that is active in the hierarchy: the component receives callbacks.
  bool isActiveAndEnabled() const;

  // Runs the routine at once up to its first wait; it is stopped when this object deactivates.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle& handle);  // also clears the handle
  void StopAllRoutines();
  bool IsRunning(RoutineHandle handle) const;

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class GameObject;
  friend class Scene;

  GameObject* _object = nullptr;
  RoutineOwner _routines;
  std::uint32_t _order = 0;  // creation order in the scene, for stable searches
  bool _enabled = true;
  bool _awoken = false;
  bool _started = false;
  bool _callbacksOn = false;  // OnEnable delivered and OnDisable not yet
  bool _destroyed = false;
};

}  // namespace engine
