#include "platform/spline/RoadBand.h"

#include <algorithm>
#include <cstdint>

#include <glm/geometric.hpp>

namespace engine {

namespace {
constexpr glm::vec3 kUp{0.f, 1.f, 0.f};
constexpr int kStrips = 3;  // kerb, road, kerb
constexpr int kMinSections = 3;  // fewer cannot enclose anything

// Appends the triangle facing up, whichever way round the curve runs.
void AddTriangle(Mesh& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  const glm::vec3 pa = mesh.vertices[a].position;
  const bool up = glm::dot(glm::cross(mesh.vertices[b].position - pa, mesh.vertices[c].position - pa), kUp) >= 0.f;
  mesh.indices.insert(mesh.indices.end(), {a, up ? b : c, up ? c : b});
}

// The quad a-b-c-d: a, b across one cross-section, c, d across the next. Each triangle is turned
// on its own: on the inside of a tight corner the inner edge folds back, and its triangles too.
void AddQuad(Mesh& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
  AddTriangle(mesh, a, b, c);
  AddTriangle(mesh, b, d, c);
}
}  // namespace

void RoadBand::Build(Mesh& mesh, std::span<const BezierCurve::Sample> sections, const Style& style) {
  mesh.vertices.clear();
  mesh.indices.clear();
  const int count = static_cast<int>(sections.size());
  if (count < kMinSections) {
    mesh.Touch();
    return;
  }

  const float half = style.width / 2;
  const float kerb = std::clamp(style.kerbWidth, 0.f, half);
  // Across the road, left to right: each strip has its own two edge vertices, so colours do not blend.
  const float edges[kStrips][2] = {{-half, -half + kerb}, {-half + kerb, half - kerb}, {half - kerb, half}};
  const glm::vec4 colors[kStrips] = {style.kerbColor, style.roadColor, style.kerbColor};
  constexpr int kPerSection = kStrips * 2;

  mesh.vertices.reserve(static_cast<std::size_t>(count) * kPerSection);
  for (const BezierCurve::Sample& sample : sections) {
    glm::vec3 right = glm::cross(kUp, sample.direction);  // forward (0, 0, 1) has right (1, 0, 0)
    right = glm::length(right) > 0.f ? glm::normalize(right) : glm::vec3(1.f, 0.f, 0.f);
    const glm::vec3 centre = sample.position + kUp * style.height;
    for (int strip = 0; strip < kStrips; ++strip)
      for (float offset : edges[strip]) mesh.vertices.push_back(Vertex{centre + right * offset, kUp, colors[strip]});
  }

  mesh.indices.reserve(static_cast<std::size_t>(count) * kStrips * 6);
  for (int k = 0; k < count; ++k) {
    const auto here = static_cast<std::uint32_t>(k * kPerSection);
    const auto next = static_cast<std::uint32_t>(((k + 1) % count) * kPerSection);  // the loop closes
    for (std::uint32_t strip = 0; strip < kStrips; ++strip)
      AddQuad(mesh, here + strip * 2, here + strip * 2 + 1, next + strip * 2, next + strip * 2 + 1);
  }
  mesh.Touch();
}

}  // namespace engine
