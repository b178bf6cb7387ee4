#pragma once
// A pool of objects built from a factory. Get() hands out an inactive object (growing the pool on
// demand) and activates it; Return() deactivates it and parents it back under the pool's own object.

#include <functional>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace engine {

template <class T>  // T: the component that represents a pooled object
class Pool {
 public:
  using Factory = std::function<T*(Scene&)>;

  Pool(Scene& scene, std::string name, Factory factory)
      : _scene(scene), _factory(std::move(factory)), _root(scene.CreateObject(std::move(name))) {}

  GameObject& root() const { return *_root; }

  T* Get(Transform* parent = nullptr) {
    T* item = nullptr;
    while (!_free.empty() && !item) {
      const Waiting waiting = _free.back();
      _free.pop_back();
      if (_scene.Find(waiting.id)) item = waiting.item;  // null once destroyed, even after it is freed
    }
    if (!item) {
      item = _factory(_scene);
      item->gameObject().SetActive(false);
      ++_created;
    }
    item->transform().SetParent(parent ? parent : &_root->transform(), false);
    item->gameObject().SetActive(true);
    return item;
  }

  void Return(T* item) {
    item->gameObject().SetActive(false);
    item->transform().SetParent(&_root->transform(), false);
    _free.push_back(Waiting{item, item->gameObject().id()});
  }

  // Builds objects ahead of time so the first burst does not pay for them.
  void Prewarm(int count) {
    for (int i = 0; i < count; ++i) {
      T* item = _factory(_scene);
      ++_created;
      Return(item);
    }
  }

  int createdCount() const { return _created; }
  int freeCount() const { return static_cast<int>(_free.size()); }

 private:
  Scene& _scene;
  Factory _factory;
  GameObject* _root;
  struct Waiting {
    T* item;
    ObjectId id;
  };
  std::vector<Waiting> _free;
  int _created = 0;
};

}  // namespace engine
