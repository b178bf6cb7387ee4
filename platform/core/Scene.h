#pragma once
// The scene: every object and component of the running level, the clock, the routines, the tweens,
// the random generator and the input, and the frame that drives them in the order of
// docs/engine.md. Services (analytics, advertising, the preference store, ...) are passed in with
// Provide and found with Get, so tests hand in fakes. Loading a scene by index destroys every
// object that is not marked to survive and asks the composition root to build the new one.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/ObjectId.h"

namespace engine {

class GameObject;
class Input;
class Random;
class RoutineScheduler;
class Time;
class Transform;
class TweenManager;

class Scene {
 public:
  using Template = std::function<GameObject*(Scene&)>;
  using Builder = std::function<void(Scene&, int sceneIndex)>;

  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // ---- Objects ---------------------------------------------------------------------------------
  GameObject* CreateObject(std::string name, Transform* parent = nullptr);
  // Destruction happens at the end of the frame (callbacks included).
  void Destroy(GameObject* object);
  void Destroy(Component* component);
  // Runs the destruction callbacks and detaches the object now; memory is freed at the frame's end.
  void DestroyImmediate(GameObject* object);
  GameObject* Find(ObjectId id) const;
  // Bumped whenever an object is created, destroyed, activated, deactivated or re-parented, or a
  // component is enabled or disabled: a cheap "has the tree changed since" for whole systems.
  std::uint64_t structureVersion() const { return _structureVersion; }
  GameObject* FindByName(const std::string& name) const;  // first in creation order
  std::size_t ObjectCount() const { return _objectsById.size(); }

  // First component of type T in creation order; inactive objects only when asked.
  template <class T>
  T* FindFirst(bool includeInactive = false) const {
    for (Component* c : _components)
      if (Visible(c, includeInactive))
        if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
  }
  // Every component implementing T, in creation order.
  template <class T>
  std::vector<T*> FindAll(bool includeInactive = false) const {
    std::vector<T*> found;
    for (Component* c : _components)
      if (Visible(c, includeInactive))
        if (auto* t = dynamic_cast<T*>(c)) found.push_back(t);
    return found;
  }

  // ---- Templates -------------------------------------------------------------------------------
  void RegisterTemplate(const std::string& name, Template factory);
  bool HasTemplate(const std::string& name) const { return _templates.count(name) > 0; }
  // Builds the template's object tree under `parent`; null (with an error line) for an unknown name.
  GameObject* Instantiate(const std::string& name, Transform* parent = nullptr);
  GameObject* Instantiate(const std::string& name, glm::vec3 position, Transform* parent = nullptr);

  // ---- Single instances ------------------------------------------------------------------------
  // Sets `slot` to `owner` and clears it again when the owner is destroyed or the scene goes away.
  template <class T>
  void RegisterInstance(T*& slot, T* owner) {
    slot = owner;
    _instances.push_back(InstanceSlot{reinterpret_cast<void**>(&slot), static_cast<void*>(owner), owner});
  }

  // ---- Services and per-scene systems ----------------------------------------------------------
  template <class T>
  void Provide(T* service) {
    _services[std::type_index(typeid(T))] = service;
  }
  template <class T>
  T* Get() const {
    auto it = _services.find(std::type_index(typeid(T)));
    return it == _services.end() ? nullptr : static_cast<T*>(it->second);
  }
  // A per-scene system (physics world, draw lists, ...) created on first use as T(Scene&).
  template <class T>
  T& System() {
    auto key = std::type_index(typeid(T));
    auto it = _systems.find(key);
    if (it == _systems.end()) it = _systems.emplace(key, std::make_shared<T>(*this)).first;
    return *static_cast<T*>(it->second.get());
  }

  // ---- Loading ---------------------------------------------------------------------------------
  void SetBuilder(Builder builder) { _builder = std::move(builder); }
  // Loads the scene at the end of this frame.
  void LoadScene(int sceneIndex);
  int sceneIndex() const { return _sceneIndex; }
  // Builds scene `sceneIndex` now (the first scene of a run).
  void Build(int sceneIndex);

  // ---- The frame -------------------------------------------------------------------------------
  // Input must already be sampled. Runs physics steps, updates, routines, tweens, late updates.
  void Update(float realDeltaTime);
  // Applies destruction and a pending scene load, and clears the per-frame input edges.
  void EndFrame();

  // The scene's parts; include their headers (Time.h, Routine.h, Tween.h, Random.h, Input.h) to use them.
  Time& time() { return *_time; }
  const Time& time() const { return *_time; }
  RoutineScheduler& routines() { return *_routines; }
  TweenManager& tweens() { return *_tweens; }
  Random& random() { return *_random; }
  Input& input() { return *_input; }

 private:
  friend class GameObject;
  friend class Component;
  friend class Transform;  // re-parenting bumps the structure version

  struct InstanceSlot {
    void** slot;
    const void* value;       // what the slot holds while the owner is registered
    const Component* owner;  // the same object seen as a Component (another base may come first)
  };

  static bool Visible(const Component* c, bool includeInactive) {
    return !c->_destroyed && (includeInactive || c->isActiveAndEnabled());
  }

  // Called by GameObject and Component.
  void Register(Component* component);
  void Activated(GameObject& object);    // the object became active in the hierarchy
  void Deactivated(GameObject& object);  // the object became inactive in the hierarchy
  void Enable(Component* component);
  void Disable(Component* component);

  void StartPending();
  // Calls the callback on every ticking component of the list (one of the per-callback lists).
  template <void (Component::*kCallback)()>
  static void Dispatch(const std::vector<Component*>& list);
  void TearDown(GameObject& object);  // callbacks, routines, tweens, hierarchy; not memory
  void TearDown(Component* component);
  void ApplyDestroyRequests();
  void FreeDestroyed();
  void Unload();

  std::vector<std::unique_ptr<GameObject>> _objects;  // creation order
  std::unordered_map<std::uint64_t, GameObject*> _objectsById;
  std::vector<Component*> _components;  // creation order
  // The components whose class overrides FixedUpdate, Update or LateUpdate, in creation order.
  std::vector<Component*> _fixedUpdates, _updates, _lateUpdates;
  std::vector<Component*> _pendingStart, _startingNow;
  std::vector<GameObject*> _destroyQueue;
  std::vector<Component*> _componentDestroyQueue;
  std::vector<InstanceSlot> _instances;
  std::unordered_map<std::string, Template> _templates;
  std::unordered_map<std::type_index, void*> _services;
  std::unordered_map<std::type_index, std::shared_ptr<void>> _systems;
  Builder _builder;
  std::uint64_t _nextId = 0;
  std::uint64_t _structureVersion = 0;
  std::uint32_t _nextOrder = 0;
  int _sceneIndex = -1;
  int _pendingLoad = -1;
  bool _freeNeeded = false;

  // Held through pointers so that this header needs none of their headers; made with the scene.
  std::unique_ptr<Time> _time;
  std::unique_ptr<RoutineScheduler> _routines;
  std::unique_ptr<TweenManager> _tweens;
  std::unique_ptr<Random> _random;
  std::unique_ptr<Input> _input;
};

}  // namespace engine
