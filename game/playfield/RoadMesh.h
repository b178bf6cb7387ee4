#pragma once
// The road surface the player sees: a band of triangles laid along the track's spline, with a
// slightly darker kerb strip on each side, a little above the ground. It owns the mesh (shared with
// whichever renderer draws it) and rebuilds it in LateUpdate whenever the spline has changed, at
// most once per frame, so the road grows with the track's stretch. The band itself is the engine's
// RoadBand, which the bezier road builder shares.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/core/Component.h"
#include "platform/render/Mesh.h"
#include "platform/spline/BezierCurve.h"

namespace engine {
class Spline;
}

namespace game {

class RoadMesh : public engine::Component {
 public:
  static constexpr float kMinSpacing = 0.05f;  // a smaller spacing would build a needlessly huge mesh

  explicit RoadMesh(engine::Spline* spline) : _spline(spline), _mesh(std::make_shared<engine::Mesh>()) {}

  float width = 1.2f;         // world units across, kerbs included; the train is about 1 wide
  float kerbWidth = 0.15f;    // each side
  float height = 0.03f;       // above the spline, so the road never flickers into the lawn
  float spacing = 0.25f;      // arc length between cross-sections; corners of radius 1 stay round
  glm::vec4 roadColor{0.36f, 0.36f, 0.40f, 1.f};
  glm::vec4 kerbColor{0.26f, 0.26f, 0.30f, 1.f};

  const std::shared_ptr<engine::Mesh>& mesh() const { return _mesh; }
  // Builds the mesh from the spline now.
  void Rebuild();

 protected:
  void Awake() override { Rebuild(); }
  void LateUpdate() override;

 private:
  engine::Spline* _spline;
  std::shared_ptr<engine::Mesh> _mesh;
  std::vector<engine::BezierCurve::Sample> _sections;  // kept between rebuilds, so a stretch step reuses it
  std::uint64_t _builtVersion = ~std::uint64_t{0};
};

}  // namespace game
