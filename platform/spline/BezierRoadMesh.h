#pragma once
// The road mesh builder of a closed Bezier curve (a BezierPathComponent's path or a BezierSpline):
// it turns the curve into a vertex path and lays the engine's RoadBand through it, and rebuilds in
// LateUpdate whenever the curve has changed, at most once per frame. It owns the mesh, shared with
// whichever renderer draws it.

#include <cstdint>
#include <memory>

#include "platform/core/Component.h"
#include "platform/render/Mesh.h"
#include "platform/spline/BezierVertexPath.h"
#include "platform/spline/RoadBand.h"

namespace engine {

class BezierPathComponent;
class BezierSpline;

class BezierRoadMesh : public Component {
 public:
  explicit BezierRoadMesh(BezierPathComponent* path) : _path(path), _mesh(std::make_shared<Mesh>()) {}
  explicit BezierRoadMesh(BezierSpline* spline) : _spline(spline), _mesh(std::make_shared<Mesh>()) {}

  RoadBand::Style style;
  float spacing = 0.25f;  // arc length between cross-sections; corners of radius 1 stay round

  const std::shared_ptr<Mesh>& mesh() const { return _mesh; }
  const BezierVertexPath& vertexPath() const { return _vertexPath; }

  // Builds the mesh from the path now.
  void Rebuild();

 protected:
  void Awake() override { Rebuild(); }
  void LateUpdate() override;

 private:
  std::uint64_t SourceVersion() const;

  BezierPathComponent* _path = nullptr;
  BezierSpline* _spline = nullptr;
  std::shared_ptr<Mesh> _mesh;
  BezierVertexPath _vertexPath;
  std::uint64_t _builtVersion = ~std::uint64_t{0};
};

}  // namespace engine
