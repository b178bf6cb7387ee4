#pragma once
// A triangle mesh built in code: positions, normals, per-vertex colours and indices. Plain data;
// the renderer uploads it when its version changes, so a mesh rebuilt every physics step (the road
// while the track stretches) costs one upload per drawn frame.

#include <atomic>
#include <cstdint>
#include <utility>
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
  // Triangles, counter-clockwise seen from the front with the coordinates read as usual in
  // mathematics: the front is the side (b − a) × (c − a) points to. MeshBuilder follows this.
  std::vector<std::uint32_t> indices;

  Mesh() : _uid(NextUid()) {}
  Mesh(const Mesh& other) : vertices(other.vertices), indices(other.indices), _uid(NextUid()) {}
  Mesh& operator=(const Mesh& other) {
    vertices = other.vertices;
    indices = other.indices;
    Touch();
    return *this;
  }
  Mesh(Mesh&& other) noexcept
      : vertices(std::move(other.vertices)), indices(std::move(other.indices)), _uid(NextUid()) {}
  Mesh& operator=(Mesh&& other) noexcept {
    vertices = std::move(other.vertices);
    indices = std::move(other.indices);
    Touch();
    return *this;
  }

  void Clear() { vertices.clear(); indices.clear(); Touch(); }
  // Call after changing the arrays so the renderer uploads them again.
  void Touch() { ++_version; }
  unsigned version() const { return _version; }
  // Unique for the life of the process (copies get their own), so GPU caches never mistake a new
  // mesh at a freed mesh's address for the old one.
  std::uint64_t uid() const { return _uid; }

 private:
  static std::uint64_t NextUid() {
    static std::atomic<std::uint64_t> next{0};
    return ++next;
  }

  unsigned _version = 0;
  std::uint64_t _uid;
};

}  // namespace engine
