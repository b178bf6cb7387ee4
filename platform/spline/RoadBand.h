#pragma once
// The road's band of triangles, shared by every road builder: given the cross-sections of a closed
// curve (a position and a direction each, in order along it), it lays a flat strip with a darker
// kerb on each side, a little above the curve, facing up. The playfield's RoadMesh feeds it the
// track's Spline; BezierRoadMesh feeds it a BezierPath's vertex path. Pure function on a Mesh.

#include <span>

#include <glm/vec4.hpp>

#include "platform/render/Mesh.h"
#include "platform/spline/BezierCurve.h"

namespace engine {

class RoadBand {
 public:
  struct Style {
    float width = 1.2f;       // world units across, kerbs included
    float kerbWidth = 0.15f;  // each side
    float height = 0.03f;     // above the curve, so the road never flickers into the lawn
    glm::vec4 roadColor{0.36f, 0.36f, 0.40f, 1.f};
    glm::vec4 kerbColor{0.26f, 0.26f, 0.30f, 1.f};
  };

  // Replaces the mesh's arrays with the band through `sections` (the loop closes from the last back
  // to the first) and touches it. Fewer than 3 sections give an empty mesh.
  static void Build(Mesh& mesh, std::span<const BezierCurve::Sample> sections, const Style& style);
};

}  // namespace engine
