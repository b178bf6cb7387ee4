#include "platform/spline/BezierRoadMesh.h"

#include "platform/spline/BezierPathComponent.h"

namespace engine {

void BezierRoadMesh::LateUpdate() {
  if (_path && _path->version() != _builtVersion) Rebuild();
}

void BezierRoadMesh::Rebuild() {
  _vertexPath.vertices.clear();
  if (_path) {
    _builtVersion = _path->version();
    _path->path().BuildVertexPath(spacing, _vertexPath);
  }
  RoadBand::Build(*_mesh, _vertexPath.vertices, style);
}

}  // namespace engine
