/*
 * Samples the spline at even distances and hands the cross-sections to the band builder, refilling
 * the same mesh object so that its renderers keep a valid reference.
 */
#include "game/playfield/RoadMesh.h"

#include <algorithm>
#include <cmath>

#include "platform/spline/RoadBand.h"
#include "platform/spline/Spline.h"

namespace game {

void RoadMesh::LateUpdate() {
  if (_spline && _spline->version() != _builtVersion) Rebuild();
}

void RoadMesh::Rebuild() {
  engine::Mesh& mesh = *_mesh;
  _sections.clear();
  if (_spline) _builtVersion = _spline->version();
  const double length = _spline ? _spline->length() : 0.0;
  if (length > 0.0) {
    const int sections = std::max(3, static_cast<int>(std::ceil(length / std::max(spacing, kMinSpacing))));
    // Length 10 at spacing 0.25 gives 40 samples, from 0 to 9.75; the end itself is not sampled.
    for (int k = 0; k < sections; ++k) _sections.push_back(_spline->SampleAtDistance(length * k / sections));
  }
  engine::RoadBand::Build(mesh, _sections, engine::RoadBand::Style{width, kerbWidth, height, roadColor, kerbColor});
}

}  // namespace game
