/*
 * Builds triangle meshes for simple solids and planes centred on the origin, and combines, trims
 * and recolours meshes. The shape functions store vertices through one helper and triangles
 * through another that fixes the winding from a given normal, so they need not track corner order
 * themselves. Flat-sided shapes give each facet its own vertices, while the rounded box and the
 * planes share vertices across a grid or fan. Appending, painting and removing raise the mesh
 * version for the renderer; adding a single triangle or quad does not, so a caller changing a mesh
 * that is already uploaded must call Touch afterwards.
 */
#include "platform/render/MeshBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

#include "platform/core/Transform.h"

namespace engine {

namespace {

constexpr float kTau = 6.28318531f;  // one full turn in radians

// Equal vertices are not merged, so two facets meeting at a corner can keep different normals
// there. The returned index holds until KeepTriangles renumbers the mesh.
std::uint32_t Push(Mesh& mesh, glm::vec3 position, glm::vec3 normal, glm::vec4 color) {
  mesh.vertices.push_back(Vertex{position, normal, color});
  return static_cast<std::uint32_t>(mesh.vertices.size() - 1);
}

// Adds the triangle (i, j, k) facing `normal`, whichever way round the indices were given.
void Face(Mesh& mesh, std::uint32_t i, std::uint32_t j, std::uint32_t k, glm::vec3 normal) {
  // The positions are read back from the mesh, so all three vertices must be pushed first. Only
  // the sign of the dot product counts, so `normal` may have any length; a zero-area triangle
  // keeps the order given.
  const glm::vec3 a = mesh.vertices[i].position, b = mesh.vertices[j].position, c = mesh.vertices[k].position;
  if (glm::dot(glm::cross(b - a, c - a), normal) < 0.f) std::swap(j, k);
  mesh.indices.insert(mesh.indices.end(), {i, j, k});
}

// A flat, convex cap through `count` rim points: one vertex per point, fanned from the first, so
// a cap of n sides costs n vertices and n − 2 triangles (not 3n and n from a centre point).
template <class Rim>
void AddCap(Mesh& mesh, int count, const Rim& rim, glm::vec3 normal, glm::vec4 color) {
  // Taken before the rim is pushed, so the fan's indices start at this cap's own vertices and not
  // at those already in the mesh. With 6 points the fan is (0,1,2), (0,2,3), (0,3,4), (0,4,5),
  // each offset by `first`.
  const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
  for (int i = 0; i < count; ++i) Push(mesh, rim(i), normal, color);
  for (int i = 1; i + 1 < count; ++i)
    Face(mesh, first, first + static_cast<std::uint32_t>(i), first + static_cast<std::uint32_t>(i + 1), normal);
}

}  // namespace

void MeshBuilder::AddTriangle(Mesh& mesh, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 normal, glm::vec4 color) {
  const std::uint32_t i = Push(mesh, a, normal, color), j = Push(mesh, b, normal, color), k = Push(mesh, c, normal, color);
  Face(mesh, i, j, k, normal);
}

// The corners must run round the outline, because the quad is split along a–c; in a crossing order
// the two halves would overlap. The four vertices share one normal, stored as given.
void MeshBuilder::AddQuad(Mesh& mesh, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 normal,
                          glm::vec4 color) {
  const std::uint32_t i = Push(mesh, a, normal, color), j = Push(mesh, b, normal, color);
  const std::uint32_t k = Push(mesh, c, normal, color), l = Push(mesh, d, normal, color);
  Face(mesh, i, j, k, normal);
  Face(mesh, i, k, l, normal);
}

namespace {

// Keeps the triangles `keep(a, b, c)` accepts and the vertices they use, in their old order.
template <typename Keep>
void KeepTriangles(Mesh& mesh, Keep keep) {
  // Works in two passes: collect the accepted triangles with their old indices, then copy over the
  // vertices they use. The old arrays stay intact until both passes are done, since `keep` and the
  // copying read from them. One or two stray indices at the end are dropped.
  std::vector<std::uint32_t> kept;
  kept.reserve(mesh.indices.size());
  for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3)
    if (keep(mesh.vertices[mesh.indices[t]].position, mesh.vertices[mesh.indices[t + 1]].position,
             mesh.vertices[mesh.indices[t + 2]].position))
      kept.insert(kept.end(), mesh.indices.begin() + static_cast<std::ptrdiff_t>(t),
                  mesh.indices.begin() + static_cast<std::ptrdiff_t>(t + 3));
  constexpr auto kUnused = std::numeric_limits<std::uint32_t>::max();
  // Maps old vertex numbers to new ones, handed out at first use. Kept indices 5,2,7, 2,7,9 become
  // 0,1,2, 1,2,3, and the new vertex array holds old vertices 5, 2, 7, 9.
  std::vector<std::uint32_t> renumbered(mesh.vertices.size(), kUnused);
  std::vector<Vertex> vertices;
  vertices.reserve(mesh.vertices.size());
  for (std::uint32_t& index : kept) {
    if (renumbered[index] == kUnused) {
      renumbered[index] = static_cast<std::uint32_t>(vertices.size());
      vertices.push_back(mesh.vertices[index]);
    }
    index = renumbered[index];
  }
  mesh.vertices = std::move(vertices);
  mesh.indices = std::move(kept);
  mesh.Touch();
}

}  // namespace

// Judges a triangle by its winding, not its stored normals: −n.y / length is the cosine of the
// angle between its facing and straight down. With minCos 0.7, a face tilted 45° from straight
// down (0.707) goes and one tilted 60° (0.5) stays. Zero-area triangles have no facing and are
// kept, which also avoids dividing by zero.
void MeshBuilder::RemoveUndersides(Mesh& mesh, float minCos) {
  KeepTriangles(mesh, [minCos](glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    const glm::vec3 n = glm::cross(b - a, c - a);
    const float length = glm::length(n);
    return !(length > 0.f && -n.y / length >= minCos);
  });
}

// A triangle goes only when all three corners are below `height`. One that crosses or touches the
// height stays whole; nothing is cut, so the edge left behind can be jagged.
void MeshBuilder::RemoveBelow(Mesh& mesh, float height) {
  KeepTriangles(mesh, [height](glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    return a.y >= height || b.y >= height || c.y >= height;
  });
}

void MeshBuilder::Paint(Mesh& mesh, glm::vec4 color) {
  for (Vertex& v : mesh.vertices) v.color = color;
  mesh.Touch();
}

Mesh MeshBuilder::Box(glm::vec3 size, glm::vec4 color) {
  Mesh mesh;
  const glm::vec3 h = size * 0.5f;
  for (int axis = 0; axis < 3; ++axis)
    for (float side : {-1.f, 1.f}) {
      glm::vec3 n(0.f);
      n[axis] = side;
      // u and v follow `axis` cyclically, so u × v points along +axis. The corner walk below
      // therefore already faces outward for side 1, and Face reverses both triangles for side −1.
      const int u = (axis + 1) % 3, v = (axis + 2) % 3;
      std::array<glm::vec3, 4> corners;
      const float us[4] = {-1, 1, 1, -1}, vs[4] = {-1, -1, 1, 1};
      for (int i = 0; i < 4; ++i) {
        corners[i][axis] = side * h[axis];
        corners[i][u] = us[i] * h[u];
        corners[i][v] = vs[i] * h[v];
      }
      AddQuad(mesh, corners[0], corners[1], corners[2], corners[3], n, color);
    }
  return mesh;
}

// The side facets are flat-shaded and the caps have their own vertices, so the rim stays a hard
// edge. With 8 segments that makes 48 vertices and 28 triangles. The radius must not be zero, or
// the facet normals have no direction.
Mesh MeshBuilder::Cylinder(float radius, float height, int segments, glm::vec4 color) {
  Mesh mesh;
  segments = std::max(segments, 3);
  const float top = height * 0.5f, bottom = -top;
  // The angle starts at +z and turns towards +x. The corners lie on the radius, so the flat sides
  // run slightly inside the true circle.
  const auto rim = [&](int i, float y) {
    const float a = kTau * static_cast<float>(i) / static_cast<float>(segments);
    return glm::vec3(std::sin(a) * radius, y, std::cos(a) * radius);
  };
  for (int i = 0; i < segments; ++i) {
    const glm::vec3 a = rim(i, bottom), b = rim(i + 1, bottom), c = rim(i + 1, top), d = rim(i, top);
    // The midpoint of the bottom edge, with its height removed, points straight out from the axis
    // through the middle of the facet.
    glm::vec3 n = (a + b) * 0.5f;
    n.y = 0.f;
    AddQuad(mesh, a, b, c, d, glm::normalize(n), color);
  }
  AddCap(mesh, segments, [&](int i) { return rim(i, top); }, glm::vec3(0, 1, 0), color);
  AddCap(mesh, segments, [&](int i) { return rim(i, bottom); }, glm::vec3(0, -1, 0), color);
  return mesh;
}

Mesh MeshBuilder::Cone(float radius, float height, int segments, glm::vec4 color) {
  Mesh mesh;
  segments = std::max(segments, 3);
  const float bottom = -height * 0.5f;
  const glm::vec3 apex(0.f, height * 0.5f, 0.f);
  const auto rim = [&](int i) {
    const float a = kTau * static_cast<float>(i) / static_cast<float>(segments);
    return glm::vec3(std::sin(a) * radius, bottom, std::cos(a) * radius);
  };
  for (int i = 0; i < segments; ++i) {
    const glm::vec3 a = rim(i), b = rim(i + 1);
    glm::vec3 n = glm::normalize(glm::cross(b - a, apex - a));
    // The origin is inside the cone, so an outward normal has a positive dot product with points
    // on its facet; a negative one means the cross product came out inward. The check matters
    // because Face trusts this normal for the winding.
    if (glm::dot(n, a + b) < 0.f) n = -n;
    AddTriangle(mesh, a, b, apex, n, color);
  }
  AddCap(mesh, segments, rim, glm::vec3(0, -1, 0), color);
  return mesh;
}

Mesh MeshBuilder::Sphere(float radius, int subdivisions, glm::vec4 color) {
  // An icosahedron's corners, then each face split in four and pushed out onto the sphere.
  const float t = (1.f + std::sqrt(5.f)) * 0.5f;
  std::vector<glm::vec3> points = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0}, {0, -1, t}, {0, 1, t},
                                   {0, -1, -t}, {0, 1, -t}, {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
  std::vector<std::array<glm::vec3, 3>> faces;
  const int ico[20][3] = {{0, 11, 5}, {0, 5, 1}, {0, 1, 7},   {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
                          {11, 10, 2}, {10, 7, 6}, {7, 1, 8}, {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
                          {3, 8, 9},  {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
  for (const auto& f : ico)
    faces.push_back({glm::normalize(points[f[0]]), glm::normalize(points[f[1]]), glm::normalize(points[f[2]])});
  // Each round multiplies the 20 faces by four, so the limit of 4 caps the mesh at 5120 triangles,
  // or 15360 vertices as none are shared.
  for (int s = 0; s < std::clamp(subdivisions, 0, 4); ++s) {
    std::vector<std::array<glm::vec3, 3>> split;
    split.reserve(faces.size() * 4);
    for (const auto& f : faces) {
      // Midpoints are pushed back to unit length; the radius is applied only at the end.
      // Neighbouring faces get the same midpoint for a shared edge, as the sum is the same in
      // either order, so no cracks open.
      const glm::vec3 ab = glm::normalize(f[0] + f[1]), bc = glm::normalize(f[1] + f[2]), ca = glm::normalize(f[2] + f[0]);
      split.push_back({f[0], ab, ca});
      split.push_back({ab, f[1], bc});
      split.push_back({ca, bc, f[2]});
      split.push_back({ab, bc, ca});
    }
    faces.swap(split);
  }
  Mesh mesh;
  // One normal per face, towards the middle of its three corners, gives a faceted look rather than
  // smooth shading.
  for (const auto& f : faces)
    AddTriangle(mesh, f[0] * radius, f[1] * radius, f[2] * radius, glm::normalize(f[0] + f[1] + f[2]), color);
  return mesh;
}

Mesh MeshBuilder::Bipyramid(float radius, float height, int sides, glm::vec4 color) {
  sides = std::max(sides, 3);
  const glm::vec3 top(0.f, height * 0.5f, 0.f), bottom(0.f, -height * 0.5f, 0.f);
  const auto waist = [&](int i) {
    const float a = kTau * static_cast<float>(i) / static_cast<float>(sides);
    return glm::vec3(std::sin(a) * radius, 0.f, std::cos(a) * radius);
  };
  Mesh mesh;
  for (int i = 0; i < sides; ++i) {
    const glm::vec3 a = waist(i), b = waist(i + 1);
    for (const glm::vec3& tip : {top, bottom}) {
      glm::vec3 n = glm::normalize(glm::cross(b - a, tip - a));
      // As in Cone, the origin is inside, so the sum of the corners tells outward from inward. The
      // same a, b order winds opposite ways for the top and bottom tips, so one of the two always
      // needs the flip.
      if (glm::dot(n, a + b + tip) < 0.f) n = -n;
      AddTriangle(mesh, a, b, tip, n, color);
    }
  }
  return mesh;
}

Mesh MeshBuilder::RoundedBox(glm::vec3 size, float radius, int segments, glm::vec4 color) {
  const glm::vec3 half = size * 0.5f;
  // The rounding cannot exceed half the shortest side: size (2, 1, 4) with radius 0.8 gets 0.5,
  // which leaves no flat middle along y.
  radius = std::clamp(radius, 0.f, std::min({half.x, half.y, half.z}));
  segments = std::max(segments, 1);
  // With no radius, surface points would coincide with their clamped core and `shell` would
  // normalize a zero vector.
  if (radius <= 0.f) return Box(size, color);
  const glm::vec3 inner = half - radius;
  // Sample each axis on the flat middle's ends and evenly across the two rounded bands; every
  // point of the box's surface is then pushed onto the rounded shell around the inner box.
  const auto samples = [&](int axis) {
    std::vector<float> s;
    // With half 1, radius 0.25 and 2 segments the samples are −1, −0.875, −0.75, 0.75, 0.875, 1.
    // The wide gap in the middle is the flat part, spanned by a single cell.
    for (int k = 0; k <= segments; ++k) s.push_back(-half[axis] + radius * static_cast<float>(k) / segments);
    for (int k = 0; k <= segments; ++k) s.push_back(inner[axis] + radius * static_cast<float>(k) / segments);
    return s;
  };
  const auto shell = [&](glm::vec3 p, glm::vec3& normal) {
    // A point over the flat part differs from its core only along the face axis and stays put. For
    // half 1 and radius 0.25, the corner (1, 1, 1) has core (0.75, 0.75, 0.75) and moves in to
    // about 0.894 on each axis. Neighbouring faces compute the same position and normal along
    // their common edge, so shading runs smoothly across it.
    const glm::vec3 core = glm::clamp(p, -inner, inner);
    normal = glm::normalize(p - core);
    return core + normal * radius;
  };
  Mesh mesh;
  for (int axis = 0; axis < 3; ++axis)
    for (float side : {-1.f, 1.f}) {
      glm::vec3 faceNormal(0.f);
      faceNormal[axis] = side;
      const int u = (axis + 1) % 3, v = (axis + 2) % 3;
      const std::vector<float> us = samples(u), vs = samples(v);
      const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
      for (float sv : vs)
        for (float su : us) {
          glm::vec3 p(0.f), n;
          p[axis] = side * half[axis];
          p[u] = su;
          p[v] = sv;
          const glm::vec3 q = shell(p, n);
          Push(mesh, q, n, color);
        }
      const auto row = static_cast<std::uint32_t>(us.size());
      for (std::uint32_t j = 0; j + 1 < vs.size(); ++j)
        for (std::uint32_t i = 0; i + 1 < row; ++i) {
          // Vertices were pushed row by row with u running fastest, hence j * row + i; a, b, c, d
          // go round the cell.
          const std::uint32_t a = base + j * row + i, b = a + 1, c = a + row + 1, d = a + row;
          // Catches cells with no extent along v, which arise when the radius takes up the whole
          // half-size on that axis. Cells with no extent along u pass here and are removed by the
          // area check below.
          if (mesh.vertices[a].position == mesh.vertices[d].position &&
              mesh.vertices[b].position == mesh.vertices[c].position)
            continue;  // the flat middle's zero-width seam
          Face(mesh, a, b, c, faceNormal);
          Face(mesh, a, c, d, faceNormal);
        }
    }
  // Drop the degenerate triangles the middle seams leave.
  std::vector<std::uint32_t> kept;
  kept.reserve(mesh.indices.size());
  for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
    const glm::vec3 a = mesh.vertices[mesh.indices[t]].position, b = mesh.vertices[mesh.indices[t + 1]].position,
                    c = mesh.vertices[mesh.indices[t + 2]].position;
    if (glm::length(glm::cross(b - a, c - a)) > 1e-10f) kept.insert(kept.end(), mesh.indices.begin() + t, mesh.indices.begin() + t + 3);
  }
  mesh.indices.swap(kept);
  return mesh;
}

Mesh MeshBuilder::Plane(float width, float depth, int divisions, glm::vec4 color) {
  Mesh mesh;
  divisions = std::max(divisions, 1);
  const glm::vec3 up(0, 1, 0);
  // One more line of vertices than cells each way: 4 divisions give 25 vertices and 32 triangles.
  // Cells can share vertices because every normal is up.
  for (int j = 0; j <= divisions; ++j)
    for (int i = 0; i <= divisions; ++i) {
      const float x = (static_cast<float>(i) / divisions - 0.5f) * width;
      const float z = (static_cast<float>(j) / divisions - 0.5f) * depth;
      Push(mesh, glm::vec3(x, 0.f, z), up, color);
    }
  const auto row = static_cast<std::uint32_t>(divisions + 1);
  for (std::uint32_t j = 0; j + 1 < row; ++j)
    for (std::uint32_t i = 0; i + 1 < row; ++i) {
      const std::uint32_t a = j * row + i, b = a + 1, c = a + row + 1, d = a + row;
      Face(mesh, a, b, c, up);
      Face(mesh, a, c, d, up);
    }
  return mesh;
}

Mesh MeshBuilder::RoundedPlane(float width, float depth, float radius, int segments, glm::vec4 color) {
  Mesh mesh;
  const glm::vec3 up(0, 1, 0);
  radius = std::clamp(radius, 0.f, std::min(width, depth) * 0.5f);
  segments = std::max(segments, 1);
  const float ix = width * 0.5f - radius, iz = depth * 0.5f - radius;
  // A fan around the centre through the outline: four quarter arcs joined by straight edges.
  const std::uint32_t center = Push(mesh, glm::vec3(0.f), up, color);
  // The centres of the corner arcs, in the order the angle sweeps them; the second component is z.
  // Width 4, depth 2 and radius 5 clamp to radius 1, so ix is 1 and iz is 0.
  const glm::vec2 corners[4] = {{ix, iz}, {-ix, iz}, {-ix, -iz}, {ix, -iz}};
  for (int c = 0; c < 4; ++c)
    for (int k = 0; k <= segments; ++k) {
      const float a = kTau * 0.25f * (static_cast<float>(c) + static_cast<float>(k) / segments);
      Push(mesh, glm::vec3(corners[c].x + std::cos(a) * radius, 0.f, corners[c].y + std::sin(a) * radius), up, color);
    }
  const auto outline = static_cast<std::uint32_t>(mesh.vertices.size() - 1);
  for (std::uint32_t i = 0; i < outline; ++i) {
    // Vertex 0 is the centre, so the outline starts at 1, and the modulo closes it: with 36
    // outline points the last triangle joins 36 to 1.
    const std::uint32_t a = 1 + i, b = 1 + (i + 1) % outline;
    // With radius 0 all points of an arc fall on its corner; skipping the zero-length edges leaves
    // just four triangles.
    if (mesh.vertices[a].position == mesh.vertices[b].position) continue;
    Face(mesh, center, a, b, up);
  }
  return mesh;
}

// Applied to a point, the scale comes first, then the rotation, then the move: with scale 2, no
// rotation and position (0, 1, 0), the point (1, 0, 0) lands on (2, 1, 0).
glm::mat4 MeshBuilder::Trs(glm::vec3 position, glm::vec3 eulerDegrees, glm::vec3 scale) {
  return glm::translate(glm::mat4(1.f), position) * glm::mat4_cast(Transform::QuatFromEuler(eulerDegrees)) *
         glm::scale(glm::mat4(1.f), scale);
}

// `part` must be a different mesh from `target`, because the loops read its arrays while the
// target's grow. Its winding is taken as correct and is not checked against the normals.
void MeshBuilder::Append(Mesh& target, const Mesh& part, const glm::mat4& transform) {
  const auto base = static_cast<std::uint32_t>(target.vertices.size());
  // The inverse transpose keeps normals perpendicular under uneven scale: with scale (2, 1, 1), a
  // normal along (1, 1, 0) turns towards (0.5, 1, 0), not (2, 1, 0). The transform needs an
  // inverse, so no scale component may be zero.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
  for (const Vertex& v : part.vertices)
    target.vertices.push_back(
        Vertex{glm::vec3(transform * glm::vec4(v.position, 1.f)), glm::normalize(normalMatrix * v.normal), v.color});
  // A negative determinant, as from scale (−1, 1, 1), turns triangles inside out; swapping two
  // indices restores their front side.
  const bool mirrored = glm::determinant(glm::mat3(transform)) < 0.f;
  for (std::size_t t = 0; t + 2 < part.indices.size(); t += 3) {
    const std::uint32_t a = base + part.indices[t], b = base + part.indices[t + 1], c = base + part.indices[t + 2];
    if (mirrored)
      target.indices.insert(target.indices.end(), {a, c, b});
    else
      target.indices.insert(target.indices.end(), {a, b, c});
  }
  target.Touch();
}

void MeshBuilder::Append(Mesh& target, const Mesh& part, const glm::mat4& transform, glm::vec4 color) {
  // The old vertex count marks where the part begins, so only its vertices are recoloured and the
  // target's earlier ones keep their colours.
  const std::size_t first = target.vertices.size();
  Append(target, part, transform);
  for (std::size_t i = first; i < target.vertices.size(); ++i) target.vertices[i].color = color;
}

}  // namespace engine
