#pragma once
// The GPU copies of meshes: a vertex array, vertex and index buffers per Mesh, keyed by the mesh's
// uid and uploaded again when its version changes. Entries nobody drew for a while are freed. The
// Renderer owns one; it needs a current OpenGL context.

#include <cstdint>
#include <unordered_map>

namespace engine {

class Mesh;

struct GpuMesh {
  unsigned vao = 0, vertexBuffer = 0, indexBuffer = 0;
  int indexCount = 0;
  unsigned version = ~0u;
  std::int64_t lastUsedFrame = 0;
};

class MeshCache {
 public:
  static constexpr int kFirstInstanceAttribute = 3;  // 0–2: position, normal, colour
  static constexpr int kInstanceAttributes = 5;      // model (top 3 rows), colour, glow

  MeshCache() = default;
  ~MeshCache();
  MeshCache(const MeshCache&) = delete;
  MeshCache& operator=(const MeshCache&) = delete;

  // The mesh's buffers, uploaded if new or changed, with its vertex array bound.
  GpuMesh& Bind(const Mesh& mesh, std::int64_t frame);
  // Frees meshes unused for `frames` frames.
  void Evict(std::int64_t frame, std::int64_t frames);
  std::size_t size() const { return _meshes.size(); }

 private:
  static void Free(GpuMesh& gpu);
  std::unordered_map<std::uint64_t, GpuMesh> _meshes;
};

}  // namespace engine
