/*
 * Hands components to the scene and keeps each object's effective active state, which SetActive
 * recomputes from the parent and passes down the children, telling the scene only where it flips.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name, ObjectId id)
    : _scene(scene), _name(std::move(name)), _id(id), _transform(*this) {}

GameObject::~GameObject() = default;

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->_object = this;
  raw->_scene = &_scene;
  raw->_transform = &_transform;
  _components.push_back(std::move(component));
  _scene.Register(raw);
}

void GameObject::SetActive(bool active) {
  if (_activeSelf == active) return;
  _activeSelf = active;
  const Transform* parent = _transform.parent();
  UpdateActiveInHierarchy(parent ? parent->gameObject().activeInHierarchy() : true);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
  // A destroy request counts as inactive, so SetActive(true) cannot bring such an object back.
  const bool now = parentActive && _activeSelf && !_destroyRequested;
  if (now == _activeInHierarchy) return;
  _activeInHierarchy = now;
  // Parents are told before their children when activating, after them when deactivating.
  if (now) {
    _scene.Activated(*this);
    if (!_activeInHierarchy) return;  // a component's OnEnable switched the object off again
  }
  // A child whose own flag is off finds its state unchanged and returns early, leaving its subtree
  // untouched.
  for (Transform* child : _transform.children()) child->gameObject().UpdateActiveInHierarchy(now);
  if (!now) _scene.Deactivated(*this);
}

}  // namespace engine
