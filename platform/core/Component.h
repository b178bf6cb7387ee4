#pragma once
// The base of every behaviour placed on a scene object. The scene calls the lifecycle hooks in the
// order written down in docs/engine.md: Awake at creation (once the object is active in the
// hierarchy), OnEnable every time it becomes enabled, Start once before its first Update, then
// FixedUpdate per physics step, Update per frame and LateUpdate after all updates; OnDisable and
// OnDestroy on the way out. A component also owns the routines it starts.

#include <cstdint>
#include <type_traits>

#include "platform/core/RoutineHandle.h"

namespace engine {

class GameObject;
class Routine;
class Scene;
class Transform;

// Aligned to a cache line: the per-frame dispatch reads every ticking component's flags and vtable,
// and a component that straddles two lines costs two memory reads instead of one.
class alignas(64) Component {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& gameObject() const { return *_object; }
  // Kept beside the object pointer so that these two, called in every kind of update, read nothing
  // but the component itself.
  Transform& transform() const { return *_transform; }
  Scene& scene() const { return *_scene; }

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

  // The per-frame callbacks a component class overrides; the scene calls each one only on the
  // components whose class overrides it, so a physics step does not visit every component.
  enum Callback : std::uint8_t { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4 };

  // Found from the type: `&T::Update` names Component::Update unless T or a class between overrides
  // it. An override that is protected or private in T cannot be named from here, which also means
  // it exists.
  template <class T>
  static constexpr std::uint8_t OverriddenCallbacks() {
    using Hook = void (Component::*)();
    std::uint8_t mask = 0;
    if constexpr (!requires { &T::FixedUpdate; }) mask |= kFixedUpdate;
    else if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), Hook>) mask |= kFixedUpdate;
    if constexpr (!requires { &T::Update; }) mask |= kUpdate;
    else if constexpr (!std::is_same_v<decltype(&T::Update), Hook>) mask |= kUpdate;
    if constexpr (!requires { &T::LateUpdate; }) mask |= kLateUpdate;
    else if constexpr (!std::is_same_v<decltype(&T::LateUpdate), Hook>) mask |= kLateUpdate;
    return mask;
  }

  // Started, enabled and on an active object: what the per-frame dispatch asks. _callbacksOn is
  // set exactly while OnEnable has been delivered and OnDisable has not, which is when the
  // component is enabled on an object active in the hierarchy.
  bool Ticking() const { return _started && _callbacksOn; }

  GameObject* _object = nullptr;
  Scene* _scene = nullptr;          // the object's scene and transform, set with _object
  Transform* _transform = nullptr;
  RoutineOwner _routines;
  std::uint32_t _order = 0;  // creation order in the scene, for stable searches
  std::uint8_t _callbacks = 0;  // Callback bits of the overrides, set when added to an object
  bool _enabled = true;
  bool _awoken = false;
  bool _started = false;
  bool _callbacksOn = false;  // OnEnable delivered and OnDisable not yet
  bool _destroyed = false;
};

}  // namespace engine
