/*
 * Runs component life cycles and the frame loop for the objects it owns. Ownership sits in
 * unique_ptrs, in _objects and in each object's component list; the other lists hold raw pointers.
 * Update is followed by EndFrame, which carries out the destruction and scene load that callbacks
 * queued. Destruction has two phases: TearDown runs callbacks and sets flags, then FreeDestroyed
 * purges the raw lists and releases memory, so a loop still walking those lists meets valid
 * pointers. Callbacks can re-enter these methods, hence flags set before calls and conditions
 * tested again after them.
 */
#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"
#include "platform/core/Tween.h"

namespace engine {

Scene::Scene()
    : _time(std::make_unique<Time>()),
      _routines(std::make_unique<RoutineScheduler>()),
      _tweens(std::make_unique<TweenManager>()),
      _random(std::make_unique<Random>()),
      _input(std::make_unique<Input>()) {
  _components.reserve(256);
  _updates.reserve(256);
  _pendingStart.reserve(64);
}

Scene::~Scene() {
  // Tear every object down while the systems they unregister from still exist.
  for (auto& object : _objects)
    if (!object->_transform.parent() && !object->_destroyRequested) TearDown(*object);
  for (auto& instance : _instances) *instance.slot = nullptr;
  _instances.clear();
}

// ---- Objects -----------------------------------------------------------------------------------

GameObject* Scene::CreateObject(std::string name, Transform* parent) {
  ++_structureVersion;
  // Incremented before use, so the first id is 1 and 0 is not handed out.
  const ObjectId id{++_nextId};
  _objects.push_back(std::make_unique<GameObject>(*this, std::move(name), id));
  GameObject* object = _objects.back().get();
  _objectsById[id.value] = object;
  if (parent) {
    object->_transform.SetParent(parent, false);
    object->_activeInHierarchy = parent->gameObject().activeInHierarchy();
  }
  return object;
}

GameObject* Scene::Find(ObjectId id) const {
  auto it = _objectsById.find(id.value);
  return it == _objectsById.end() || it->second->_destroyRequested ? nullptr : it->second;
}

GameObject* Scene::FindByName(const std::string& name) const {
  for (const auto& object : _objects)
    if (!object->_destroyRequested && object->name() == name) return object.get();
  return nullptr;
}

void Scene::Destroy(GameObject* object) {
  if (!object || object->_destroyRequested) return;
  // An object already torn down by DestroyImmediate may still be queued; TearDown then returns at
  // once, and the queue is drained before memory is freed.
  if (std::find(_destroyQueue.begin(), _destroyQueue.end(), object) == _destroyQueue.end())
    _destroyQueue.push_back(object);
}

void Scene::Destroy(Component* component) {
  if (!component || component->_destroyed) return;
  _componentDestroyQueue.push_back(component);
}

void Scene::DestroyImmediate(GameObject* object) {
  if (!object || object->_destroyRequested) return;
  TearDown(*object);
}

void Scene::Register(Component* component) {
  component->_order = _nextOrder++;
  _components.push_back(component);
  if (component->_callbacks & Component::kFixedUpdate) _fixedUpdates.push_back(component);
  if (component->_callbacks & Component::kUpdate) _updates.push_back(component);
  if (component->_callbacks & Component::kLateUpdate) _lateUpdates.push_back(component);
  GameObject& object = *component->_object;
  if (!object.activeInHierarchy()) return;  // Awake waits until the object is active
  // Set before the call, so an Enable reached from inside Awake does not run Awake twice.
  component->_awoken = true;
  component->Awake();
  if (component->_enabled && !component->_destroyed && object.activeInHierarchy()) Enable(component);
}

void Scene::Enable(Component* component) {
  GameObject& object = *component->_object;
  if (!object.activeInHierarchy() || component->_destroyed || !component->_enabled) return;
  if (!component->_awoken) {
    component->_awoken = true;
    component->Awake();
  }
  // Awake may have enabled the component already, switched it off or deactivated its object, so
  // the state is read again.
  if (component->_callbacksOn || !component->_enabled || !object.activeInHierarchy()) return;
  component->_callbacksOn = true;
  ++_structureVersion;
  component->OnEnable();
  // Disabling and enabling before the first Start can list a component twice; StartPending skips
  // the second entry through _started.
  if (!component->_started) _pendingStart.push_back(component);
}

void Scene::Disable(Component* component) {
  if (!component->_callbacksOn) return;
  component->_callbacksOn = false;
  ++_structureVersion;
  component->OnDisable();
}

void Scene::Activated(GameObject& object) {
  ++_structureVersion;
  // Awake every component first, then enable them, as a freshly built object would be.
  for (std::size_t i = 0; i < object._components.size(); ++i) {
    // The raw pointer stays good if Awake adds a component and the vector reallocates, and the
    // loop reads size() afresh to reach the newcomer.
    Component* c = object._components[i].get();
    if (!c->_awoken && !c->_destroyed) {
      c->_awoken = true;
      c->Awake();
    }
  }
  for (std::size_t i = 0; i < object._components.size(); ++i) Enable(object._components[i].get());
}

void Scene::Deactivated(GameObject& object) {
  ++_structureVersion;
  for (std::size_t i = 0; i < object._components.size(); ++i) {
    Component* c = object._components[i].get();
    Disable(c);
    // Deactivating the object ends routines even on components that were already disabled; Disable
    // alone leaves them running.
    c->StopAllRoutines();
  }
}

// ---- Destruction -------------------------------------------------------------------------------

void Scene::TearDown(Component* component) {
  if (component->_destroyed) return;
  Disable(component);
  component->StopAllRoutines();
  // A component whose object was never active has had no Awake, so it gets no OnDestroy either.
  if (component->_awoken) component->OnDestroy();
  component->StopAllRoutines();  // OnDestroy may have started one
  component->_destroyed = true;
  // Clears the slot only while it still holds this owner. If B registered over A in the same slot,
  // destroying A leaves B in place.
  for (auto& instance : _instances)
    if (instance.owner == component && *instance.slot == instance.value) *instance.slot = nullptr;
  _freeNeeded = true;
}

void Scene::TearDown(GameObject& object) {
  if (object._destroyRequested) return;
  // Children go first, so a parent's OnDestroy still finds its tree in a consistent state.
  std::vector<Transform*> children = object._transform.children();
  // Walks a copy, because each child's teardown detaches it and so erases it from the live
  // children list.
  for (Transform* child : children) TearDown(child->gameObject());
  for (std::size_t i = 0; i < object._components.size(); ++i) TearDown(object._components[i].get());
  _tweens->CancelAll(object);
  ++_structureVersion;
  object._destroyRequested = true;
  object._activeInHierarchy = false;
  // Takes the object out of its parent's children before the memory goes, so a surviving parent
  // keeps no dangling pointer.
  object._transform.SetParent(nullptr, false);
  _objectsById.erase(object._id.value);
  _freeNeeded = true;
}

void Scene::FreeDestroyed() {
  if (!_freeNeeded) return;
  _freeNeeded = false;
  const auto destroyed = [](Component* c) { return c->_destroyed; };
  // The raw lists must be purged before the unique_ptrs below are erased, since the test reads
  // _destroyed through each pointer.
  std::erase_if(_components, destroyed);
  std::erase_if(_fixedUpdates, destroyed);
  std::erase_if(_updates, destroyed);
  std::erase_if(_lateUpdates, destroyed);
  std::erase_if(_pendingStart, destroyed);
  // Drops entries whose slot was cleared or taken over. This reads through the slot, so the slot's
  // storage must outlive its entry.
  std::erase_if(_instances, [](const InstanceSlot& s) { return *s.slot != s.value; });
  for (auto& object : _objects)
    if (!object->_destroyRequested)
      std::erase_if(object->_components, [](const std::unique_ptr<Component>& c) { return c->_destroyed; });
  std::erase_if(_objects, [](const std::unique_ptr<GameObject>& o) { return o->_destroyRequested; });
}

// ---- Templates ---------------------------------------------------------------------------------

void Scene::RegisterTemplate(const std::string& name, Template factory) { _templates[name] = std::move(factory); }

GameObject* Scene::Instantiate(const std::string& name, Transform* parent) {
  auto it = _templates.find(name);
  if (it == _templates.end()) {
    Log::Errorf("scene: no template named '{}'", name);
    return nullptr;
  }
  GameObject* object = it->second(*this);
  if (object && parent) object->_transform.SetParent(parent, true);
  // SetParent changes only the transform hierarchy, so the parent's active state is passed down
  // separately.
  if (object && parent) object->UpdateActiveInHierarchy(parent->gameObject().activeInHierarchy());
  return object;
}

GameObject* Scene::Instantiate(const std::string& name, glm::vec3 position, Transform* parent) {
  GameObject* object = Instantiate(name, parent);
  // A world position, set after parenting: under an unrotated, unscaled parent at x = 10, asking
  // for x = 12 stores local x = 2.
  if (object) object->_transform.SetPosition(position);
  return object;
}

// ---- Loading -----------------------------------------------------------------------------------

void Scene::LoadScene(int sceneIndex) { _pendingLoad = sceneIndex; }

void Scene::Build(int sceneIndex) {
  _sceneIndex = sceneIndex;
  if (_builder) _builder(*this, sceneIndex);
}

void Scene::Unload() {
  // Collected first because OnDestroy may create objects and grow _objects. Only roots are tested
  // for survival, so a marked child of an unmarked root is destroyed with it.
  std::vector<GameObject*> roots;
  for (auto& object : _objects)
    if (!object->_transform.parent() && !object->_destroyRequested && !object->_survivesLoad)
      roots.push_back(object.get());
  for (GameObject* root : roots) TearDown(*root);
  ApplyDestroyRequests();  // OnDestroy may have asked for more; nothing may point at freed objects
  FreeDestroyed();
}

// ---- The frame ---------------------------------------------------------------------------------

void Scene::StartPending() {
  // Start may enable more components; those wait for the next call.
  _startingNow.swap(_pendingStart);
  for (Component* c : _startingNow) {
    if (c->_started || c->_destroyed) continue;
    if (!c->isActiveAndEnabled()) continue;  // enabling it again puts it back in the list
    c->_started = true;
    c->Start();
  }
  _startingNow.clear();
}

namespace {
constexpr std::size_t kPrefetchAhead = 8;  // components are scattered on the heap: ask for one early
}  // namespace

template <void (Component::*kCallback)()>
void Scene::Dispatch(const std::vector<Component*>& list) {
  // By index and up to the size at the start: a callback may add components (they wait for their
  // Start) and so grow the list; destroyed ones stay in it, not ticking, until the frame's end.
  const std::size_t count = list.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (i + kPrefetchAhead < count) __builtin_prefetch(list[i + kPrefetchAhead]);
    Component* c = list[i];
    if (c->Ticking()) (c->*kCallback)();
  }
}

void Scene::Update(float realDeltaTime) {
  _time->BeginFrame(realDeltaTime);
  _routines->BeginFrame(_time->time());
  // Before the physics steps, so waiting components get Start ahead of their first FixedUpdate;
  // the second call below catches those enabled during the steps.
  StartPending();

  // With an empty accumulator and time scale 1, a 0.05 s frame yields 2 steps and keeps 0.01 s;
  // the next such frame has 0.06 s and yields 3.
  const int steps = _time->TakeDuePhysicsSteps();
  for (int step = 0; step < steps; ++step) {
    _time->SetInPhysicsStep(true);
    Dispatch<&Component::FixedUpdate>(_fixedUpdates);
    _routines->ResumePhysicsStep();
    // Counted after the callbacks, so code inside the first step reads a count of 0.
    _time->CountPhysicsStep();
    _time->SetInPhysicsStep(false);
  }

  StartPending();
  Dispatch<&Component::Update>(_updates);
  _routines->ResumeFrame(_time->time());
  // At time scale 0 the first argument is 0 while the second still advances. Running before
  // LateUpdate lets late callbacks see this frame's tweened values.
  _tweens->Advance(_time->deltaTime(), _time->unscaledDeltaTime());
  Dispatch<&Component::LateUpdate>(_lateUpdates);
}

void Scene::ApplyDestroyRequests() {
  // Destroying may request more destruction, so loop until quiet.
  while (!_destroyQueue.empty() || !_componentDestroyQueue.empty()) {
    // Swapping into locals lets OnDestroy push new requests without disturbing these loops; the
    // next pass handles them.
    std::vector<GameObject*> objects;
    objects.swap(_destroyQueue);
    std::vector<Component*> components;
    components.swap(_componentDestroyQueue);
    for (GameObject* object : objects) TearDown(*object);
    for (Component* component : components) TearDown(component);
  }
}

void Scene::EndFrame() {
  ApplyDestroyRequests();
  FreeDestroyed();

  if (_pendingLoad >= 0) {
    const int index = _pendingLoad;
    // Reset before unloading, so a LoadScene call made during Unload or Build is kept for the end
    // of the next frame.
    _pendingLoad = -1;
    Unload();
    Build(index);
  }
  _input->EndFrame();
}

}  // namespace engine
