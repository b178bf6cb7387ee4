#include "game/playfield/RoadMesh.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/spline/Spline.h"

namespace game {

namespace {
constexpr glm::vec3 kUp{0.f, 1.f, 0.f};
constexpr int kStrips = 3;  // kerb, road, kerb

// Appends the triangle facing up, whichever way round the spline runs.
void AddTriangle(engine::Mesh& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  const glm::vec3 pa = mesh.vertices[a].position;
  const bool up = glm::dot(glm::cross(mesh.vertices[b].position - pa, mesh.vertices[c].position - pa), kUp) >= 0.f;
  mesh.indices.insert(mesh.indices.end(), {a, up ? b : c, up ? c : b});
}

// The quad a-b-c-d: a, b across one cross-section, c, d across the next. Each triangle is turned
// on its own: on the inside of a tight corner the inner edge folds back, and its triangles too.
void AddQuad(engine::Mesh& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
  AddTriangle(mesh, a, b, c);
  AddTriangle(mesh, b, d, c);
}
}  // namespace

void RoadMesh::LateUpdate() {
  if (_spline && _spline->version() != _builtVersion) Rebuild();
}

void RoadMesh::Rebuild() {
  engine::Mesh& mesh = *_mesh;
  mesh.vertices.clear();
  mesh.indices.clear();
  if (_spline) _builtVersion = _spline->version();
  const double length = _spline ? _spline->length() : 0.0;
  if (length <= 0.0) {
    mesh.Touch();
    return;
  }

  const int sections = std::max(3, static_cast<int>(std::ceil(length / std::max(spacing, kMinSpacing))));
  const float half = width / 2;
  const float kerb = std::clamp(kerbWidth, 0.f, half);
  // Across the road, left to right: each strip has its own two edge vertices, so colours do not blend.
  const float edges[kStrips][2] = {{-half, -half + kerb}, {-half + kerb, half - kerb}, {half - kerb, half}};
  const glm::vec4 colors[kStrips] = {kerbColor, roadColor, kerbColor};
  constexpr int kPerSection = kStrips * 2;

  mesh.vertices.reserve(static_cast<std::size_t>(sections) * kPerSection);
  for (int k = 0; k < sections; ++k) {
    const engine::Spline::Sample sample = _spline->SampleAtDistance(length * k / sections);
    glm::vec3 right = glm::cross(kUp, sample.direction);  // forward (0, 0, 1) has right (1, 0, 0)
    right = glm::length(right) > 0.f ? glm::normalize(right) : glm::vec3(1.f, 0.f, 0.f);
    const glm::vec3 centre = sample.position + kUp * height;
    for (int strip = 0; strip < kStrips; ++strip)
      for (float offset : edges[strip]) mesh.vertices.push_back(engine::Vertex{centre + right * offset, kUp, colors[strip]});
  }

  mesh.indices.reserve(static_cast<std::size_t>(sections) * kStrips * 6);
  for (int k = 0; k < sections; ++k) {
    const auto here = static_cast<std::uint32_t>(k * kPerSection);
    const auto next = static_cast<std::uint32_t>(((k + 1) % sections) * kPerSection);  // the loop closes
    for (std::uint32_t strip = 0; strip < kStrips; ++strip)
      AddQuad(mesh, here + strip * 2, here + strip * 2 + 1, next + strip * 2, next + strip * 2 + 1);
  }
  mesh.Touch();
}

}  // namespace game
