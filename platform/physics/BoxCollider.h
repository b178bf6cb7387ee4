#pragma once
// A box collider: a box of `size` centred at `center`, both in the object's local space. In the
// world it turns with the object's world rotation and its size is multiplied by the object's
// lossy scale (so a parent's non-uniform scale under a rotation is approximated, not sheared).

#include <glm/glm.hpp>

#include "platform/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  explicit BoxCollider(glm::vec3 size = glm::vec3(1.f), glm::vec3 center = glm::vec3(0.f), int layer = 0)
      : Collider(layer), _size(size), _center(center) {}

  glm::vec3 size() const { return _size; }
  glm::vec3 center() const { return _center; }
  void SetSize(glm::vec3 size);
  void SetCenter(glm::vec3 center);

  ColliderShape WorldShape() const override;

 private:
  glm::vec3 _size;
  glm::vec3 _center;
};

}  // namespace engine
