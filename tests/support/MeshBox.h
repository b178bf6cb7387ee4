#pragma once
// The corners of a mesh's bounding box, for the tests that check a low detail keeps its model's
// outline.

#include <utility>

#include <glm/common.hpp>
#include <glm/vec3.hpp>

#include "platform/render/Mesh.h"

namespace test_support {

inline std::pair<glm::vec3, glm::vec3> MeshBox(const engine::Mesh& mesh) {
  glm::vec3 lo(1e9f), hi(-1e9f);
  for (const engine::Vertex& v : mesh.vertices) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
  }
  return {lo, hi};
}

}  // namespace test_support
