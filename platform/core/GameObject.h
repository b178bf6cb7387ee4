#pragma once
// A scene object: a name, an active flag, a transform in the hierarchy and the components placed on
// it. Objects are made and destroyed through the Scene; destruction takes effect at the end of the
// frame. Refer to objects that may go away by ObjectId and look them up with Scene::Find.

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ObjectId.h"
#include "platform/core/Transform.h"

namespace engine {

class Scene;

class GameObject {
 public:
  GameObject(Scene& scene, std::string name, ObjectId id);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  Scene& scene() const { return _scene; }
  ObjectId id() const { return _id; }
  const std::string& name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  Transform& transform() { return _transform; }
  const Transform& transform() const { return _transform; }

  bool activeSelf() const { return _activeSelf; }
  bool activeInHierarchy() const { return _activeInHierarchy; }
  void SetActive(bool active);

  // Keeps the object (and its children) alive when the scene is reloaded.
  void SurviveSceneLoad() { _survivesLoad = true; }
  bool survivesSceneLoad() const { return _survivesLoad; }
  bool destroyRequested() const { return _destroyRequested; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    component->_callbacks = Component::OverriddenCallbacks<T>();
    Attach(std::move(component));
    return raw;
  }

  // A final class is matched by its exact type, which costs one comparison where a failing
  // dynamic_cast walks the class tree: the interface pass asks every object for eight kinds.
  template <class T>
  T* GetComponent() const {
    for (const auto& c : _components) {
      if constexpr (std::is_final_v<T>) {
        const Component& component = *c;  // typeid of a plain reference: nothing to evaluate twice
        if (!component._destroyed && typeid(component) == typeid(T)) return static_cast<T*>(c.get());
      } else if (auto* t = dynamic_cast<T*>(c.get()); t && !c->_destroyed) {
        return t;
      }
    }
    return nullptr;
  }

  // Depth first, this object first; includes inactive children when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !_activeInHierarchy) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : _transform.children())
      if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }

  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &_transform; t; t = t->parent())
      if (T* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

 private:
  friend class Scene;
  friend class Component;

  void Attach(std::unique_ptr<Component> component);
  void UpdateActiveInHierarchy(bool parentActive);

  Scene& _scene;
  std::string _name;
  ObjectId _id;
  Transform _transform;
  std::vector<std::unique_ptr<Component>> _components;
  bool _activeSelf = true;
  bool _activeInHierarchy = true;
  bool _survivesLoad = false;
  bool _destroyRequested = false;
};

}  // namespace engine
