#pragma once
// The base of BoxCollider and SphereCollider: a component that puts a shape on a physics layer
// so the scene's PhysicsWorld can find it. It registers with the world when it is enabled on an
// active object and leaves when disabled, deactivated or destroyed, so a switched-off collider is
// never found. The shape follows the object's world transform; the world notices moves itself.

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Shapes.h"

namespace engine {

class PhysicsWorld;

// A collider's shape in world space, as the world stores it.
struct ColliderShape {
  enum class Kind { Box, Sphere };
  Kind kind = Kind::Box;
  OrientedBox box;  // valid for a box
  Sphere sphere;    // valid for a sphere
  Aabb Bounds() const { return kind == Kind::Box ? box.Bounds() : sphere.Bounds(); }
};

class Collider : public Component {
 public:
  int layer() const { return _layer; }
  // 0..31; anything else is reported and ignored.
  void SetLayer(int layer);
  std::uint32_t layerBit() const { return 1u << _layer; }

  // Given when the collider first registers (ascending), kept for its whole life; 0 before.
  // Overlap results come in ascending id.
  std::uint32_t id() const { return _id; }
  // Registered with the world right now (enabled, on an active object, not destroyed).
  bool registered() const { return _world != nullptr; }

  // The shape in world space for the object's current transform.
  virtual ColliderShape WorldShape() const = 0;

 protected:
  explicit Collider(int layer);
  // Setters of the shape call this so the world recomputes it.
  void ShapeChanged();

  void OnEnable() final;
  void OnDisable() final;

 private:
  friend class PhysicsWorld;

  PhysicsWorld* _world = nullptr;  // set while registered
  std::uint32_t _id = 0;
  std::uint32_t _slot = 0;  // index of this collider's entry in the world while registered
  int _layer = 0;
};

}  // namespace engine
