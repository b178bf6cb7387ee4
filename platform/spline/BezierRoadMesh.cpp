/*
 * Rebuilds the road mesh when the source curve's version differs from the one last built.
 */
#include "platform/spline/BezierRoadMesh.h"

#include "platform/spline/BezierPathComponent.h"
#include "platform/spline/BezierSpline.h"

namespace engine {

std::uint64_t BezierRoadMesh::SourceVersion() const {
  return _path ? _path->version() : _spline ? _spline->version() : 0;
}

void BezierRoadMesh::LateUpdate() {
  // Changing only style or spacing leaves the version as it was, so call Rebuild directly for
  // those.
  if ((_path || _spline) && SourceVersion() != _builtVersion) Rebuild();
}

void BezierRoadMesh::Rebuild() {
  // Cleared here because neither fill below runs without a source, and old vertices would remain.
  _vertexPath.vertices.clear();
  _builtVersion = SourceVersion();
  if (_path) _path->path().BuildVertexPath(spacing, _vertexPath);
  if (_spline) _spline->BuildVertexPath(spacing, _vertexPath);
  RoadBand::Build(*_mesh, _vertexPath.vertices, style);
}

}  // namespace engine
