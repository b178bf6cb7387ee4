/*
 * Stores a box's local size and centre, and builds its world-space shape on request.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/core/Transform.h"

namespace engine {

void BoxCollider::SetSize(glm::vec3 size) {
  _size = size;
  ShapeChanged();
}

void BoxCollider::SetCenter(glm::vec3 center) {
  _center = center;
  ShapeChanged();
}

ColliderShape BoxCollider::WorldShape() const {
  const Transform& t = transform();
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Box;
  // OrientedBox takes half-extents: size 2 under scale 3 gives 2 * 3 * 0.5 = 3.
  shape.box = OrientedBox::Make(t.TransformPoint(_center), _size * t.lossyScale() * 0.5f, t.rotation());
  return shape;
}

}  // namespace engine
