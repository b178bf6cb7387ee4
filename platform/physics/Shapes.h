#pragma once
// The world-space shapes that colliders and queries are made of, and the exact tests between them:
// an oriented box (centre, three unit axes, half-extents), a sphere, and an axis-aligned bounding
// box for quick rejection. Touching counts as overlapping. PhysicsWorld runs these tests on the
// candidates that its grid hands it; they are free functions so they can be tested on their own.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <optional>

namespace engine {

struct Aabb {
  glm::vec3 min{0.f};
  glm::vec3 max{0.f};
  bool Overlaps(const Aabb& o) const {
    return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y &&
           min.z <= o.max.z && o.min.z <= max.z;
  }
};

struct OrientedBox {
  glm::vec3 centre{0.f};
  glm::mat3 axes{1.f};  // columns: the box's local X, Y and Z in world space, unit length
  glm::vec3 halfExtents{0.5f};

  static OrientedBox Make(glm::vec3 centre, glm::vec3 halfExtents, glm::quat rotation) {
    return {centre, glm::mat3_cast(glm::normalize(rotation)), glm::abs(halfExtents)};
  }
  Aabb Bounds() const;
  glm::vec3 ClosestPoint(glm::vec3 point) const;
};

struct Sphere {
  glm::vec3 centre{0.f};
  float radius = 0.5f;
  Aabb Bounds() const { return {centre - glm::vec3(radius), centre + glm::vec3(radius)}; }
};

bool Overlap(const OrientedBox& a, const OrientedBox& b);  // separating axis test, 15 axes
bool Overlap(const OrientedBox& box, const Sphere& sphere);  // closest point of the box
bool Overlap(const Sphere& a, const Sphere& b);

// Distance along a ray (unit direction) to where it enters the shape, if it does so within
// maxDistance. A shape that contains the origin is not hit: the ray starts inside it.
std::optional<float> RayEnter(glm::vec3 origin, glm::vec3 direction, float maxDistance, const OrientedBox& box);
std::optional<float> RayEnter(glm::vec3 origin, glm::vec3 direction, float maxDistance, const Sphere& sphere);

}  // namespace engine
