#pragma once
// The six planes of a view volume, taken from a view-projection matrix, with the bounding-sphere
// test the renderer culls with. Plain math, built per camera (and per shadow map) each frame.

#include <array>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

class Frustum {
 public:
  Frustum() = default;
  // `viewProjection` maps world points to OpenGL clip space (−w ≤ x, y, z ≤ w inside).
  explicit Frustum(const glm::mat4& viewProjection);

  // False only when the sphere lies wholly outside one plane (so a few spheres near the corners
  // pass although they are outside: cheap and never wrong the other way).
  bool Intersects(glm::vec3 center, float radius) const;

 private:
  std::array<glm::vec4, 6> _planes{};  // xyz inward unit normal, w distance: inside when dot ≥ 0
};

}  // namespace engine
