#pragma once
// A sphere collider: a sphere of `radius` centred at `center` in the object's local space. In the
// world its radius is multiplied by the largest component of the object's lossy scale, so it
// always encloses what a scaled sphere would.

#include <glm/glm.hpp>

#include "platform/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  explicit SphereCollider(float radius = 0.5f, glm::vec3 center = glm::vec3(0.f), int layer = 0)
      : Collider(layer), _radius(radius), _center(center) {}

  float radius() const { return _radius; }
  glm::vec3 center() const { return _center; }
  void SetRadius(float radius);
  void SetCenter(glm::vec3 center);

  ColliderShape WorldShape() const override;

 private:
  float _radius;
  glm::vec3 _center;
};

}  // namespace engine
