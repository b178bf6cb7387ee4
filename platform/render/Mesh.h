#pragma once
// A triangle mesh built in code: positions, normals, per-vertex colours and indices. Plain data;
// the renderer uploads it when its version changes, so a mesh rebuilt every physics step (the road
// while the track stretches) costs one upload per drawn frame.

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

struct Vertex {
  glm::vec3 position{0.f};
  glm::vec3 normal{0.f, 1.f, 0.f};
  glm::vec4 color{1.f};
};

class Mesh {
 public:
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;  // triangles, counter-clockwise seen from the front

  void Clear() { vertices.clear(); indices.clear(); Touch(); }
  // Call after changing the arrays so the renderer uploads them again.
  void Touch() { ++_version; }
  unsigned version() const { return _version; }

 private:
  unsigned _version = 0;
};

}  // namespace engine
