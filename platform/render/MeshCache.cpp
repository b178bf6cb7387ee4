/*
 * Creates OpenGL buffers for a mesh on its first draw, refreshes them when the mesh's version
 * moves on, and deletes them after a long idle spell. Bind() stamps the entry with the current
 * frame, and Evict() compares that stamp with its own frame number, so both need the same counter.
 * Teardown and eviction share Free().
 */
#include "platform/render/MeshCache.h"

#include <cstddef>

#include "platform/render/Gl.h"
#include "platform/render/Mesh.h"

namespace engine {

static_assert(sizeof(Vertex) == 40, "Vertex must stay packed: 3 + 3 + 4 floats");

MeshCache::~MeshCache() {
  for (auto& [uid, gpu] : _meshes) Free(gpu);
}

void MeshCache::Free(GpuMesh& gpu) {
  glDeleteVertexArrays(1, &gpu.vao);
  glDeleteBuffers(1, &gpu.vertexBuffer);
  glDeleteBuffers(1, &gpu.indexBuffer);
}

GpuMesh& MeshCache::Bind(const Mesh& mesh, std::int64_t frame) {
  // A first lookup inserts a default entry: its zero vertex array leads into the setup below, and
  // its version of ~0u then differs from the mesh's, which triggers the upload.
  GpuMesh& gpu = _meshes[mesh.uid()];
  gpu.lastUsedFrame = frame;
  if (!gpu.vao) {
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vertexBuffer);
    glGenBuffers(1, &gpu.indexBuffer);
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    // The vertex array records this element buffer binding, but not the GL_ARRAY_BUFFER one. That
    // is why the upload below rebinds only the vertex buffer.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
    for (int i = 0; i < kInstanceAttributes; ++i) {  // pointed at the instance buffer per draw
      glEnableVertexAttribArray(static_cast<GLuint>(kFirstInstanceAttribute + i));
      // A divisor of 1 advances the attribute once per instance instead of once per vertex.
      glVertexAttribDivisor(static_cast<GLuint>(kFirstInstanceAttribute + i), 1);
    }
  } else {
    glBindVertexArray(gpu.vao);
  }
  if (gpu.version != mesh.version()) {
    gpu.version = mesh.version();
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(Vertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    gpu.indexCount = static_cast<int>(mesh.indices.size());
  }
  return gpu;
}

void MeshCache::Evict(std::int64_t frame, std::int64_t frames) {
  for (auto it = _meshes.begin(); it != _meshes.end();) {
    // The limit itself still counts as in use: at frame 600 with `frames` 300, an entry last used
    // at 300 stays and one from 299 goes.
    if (frame - it->second.lastUsedFrame > frames) {
      Free(it->second);
      it = _meshes.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
