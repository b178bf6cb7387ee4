/*
 * Derives a view volume's planes from a matrix and tests spheres against them.
 */
#include "platform/render/Frustum.h"

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace engine {

Frustum::Frustum(const glm::mat4& viewProjection) {
  const glm::mat4 m = glm::transpose(viewProjection);  // rows of the matrix as columns
  // Row 3 plus row 0 restates −w ≤ x, and the difference x ≤ w; y and z follow suit.
  _planes = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
  for (glm::vec4& plane : _planes) plane /= glm::length(glm::vec3(plane));
}

bool Frustum::Intersects(glm::vec3 center, float radius) const {
  for (const glm::vec4& plane : _planes)
    if (glm::dot(glm::vec3(plane), center) + plane.w < -radius) return false;
  return true;
}

}  // namespace engine
