#include "platform/render/MeshRenderer.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "platform/core/Scene.h"
#include "platform/render/RenderWorld.h"

namespace engine {

void MeshRenderer::OnEnable() { scene().System<RenderWorld>().Add(this); }
void MeshRenderer::OnDisable() { scene().System<RenderWorld>().Remove(this); }

void MeshRenderer::AddLowDetail(std::shared_ptr<Mesh> mesh, float belowPixels) {
  if (!mesh || mesh->indices.empty()) return;
  // Kept finest first: a threshold above the last one's goes before it.
  auto at = _lowDetail.end();
  while (at != _lowDetail.begin() && (at - 1)->belowPixels < belowPixels) --at;
  _lowDetail.insert(at, LowDetail{std::move(mesh), belowPixels});
}

const Mesh* MeshRenderer::MeshAt(float pixels) const {
  const Mesh* drawn = _mesh.get();
  for (const LowDetail& detail : _lowDetail) {
    if (pixels >= detail.belowPixels) break;
    drawn = detail.mesh.get();
  }
  return drawn;
}

void MeshRenderer::LocalBounds(glm::vec3& center, float& radius) {
  UpdateBounds();
  center = _boundsCenter;
  radius = _boundsRadius;
}

void MeshRenderer::LocalBox(glm::vec3& center, glm::vec3& halfSize) {
  UpdateBounds();
  center = _boundsCenter;
  halfSize = _boundsHalfSize;
}

void MeshRenderer::UpdateBounds() {
  const Mesh* mesh = _mesh.get();
  if (mesh != _boundsMesh || !mesh || mesh->version() != _boundsVersion) {
    _boundsMesh = mesh;
    _boundsVersion = mesh ? mesh->version() : ~0u;
    _boundsCenter = glm::vec3(0.f);
    _boundsRadius = 0.f;
    _boundsHalfSize = glm::vec3(0.f);
    if (mesh && !mesh->vertices.empty()) {
      // The box's centre and the farthest vertex from it: not the tightest sphere, but close for
      // the boxy shapes the game is built from, and one pass over the vertices.
      glm::vec3 lo(mesh->vertices.front().position), hi(lo);
      for (const Vertex& v : mesh->vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
      }
      _boundsCenter = (lo + hi) * 0.5f;
      _boundsHalfSize = (hi - lo) * 0.5f;
      for (const Vertex& v : mesh->vertices)
        _boundsRadius = glm::max(_boundsRadius, glm::distance(v.position, _boundsCenter));
    }
  }
}

}  // namespace engine
