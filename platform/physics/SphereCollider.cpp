/*
 * Holds a sphere's local radius and centre, reports each change through ShapeChanged, and computes
 * the world-space sphere when asked.
 */
#include "platform/physics/SphereCollider.h"

#include <cmath>

#include "platform/core/Transform.h"

namespace engine {

void SphereCollider::SetRadius(float radius) {
  _radius = radius;
  ShapeChanged();
}

void SphereCollider::SetCenter(glm::vec3 center) {
  _center = center;
  ShapeChanged();
}

ColliderShape SphereCollider::WorldShape() const {
  const Transform& t = transform();
  const glm::vec3 scale = glm::abs(t.lossyScale());
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Sphere;
  // The absolute values keep the radius non-negative: 0.5 under scale (1, -3, 2) becomes 1.5.
  shape.sphere = {t.TransformPoint(_center), std::abs(_radius) * std::max(scale.x, std::max(scale.y, scale.z))};
  return shape;
}

}  // namespace engine
