#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include <glm/geometric.hpp>

#include "platform/render/MeshBuilder.h"

namespace engine {
namespace {

// Every triangle faces the way its vertex normals say, the normals are unit length, and for a
// closed shape centred on the origin every face points away from the centre.
void ExpectOutwardFaces(const Mesh& mesh, const std::string& name, bool closed) {
  // A failing ASSERT leaves only this helper, so the calling test goes on to its next checks.
  ASSERT_EQ(mesh.indices.size() % 3, 0u) << name;
  for (const Vertex& v : mesh.vertices) ASSERT_NEAR(glm::length(v.normal), 1.f, 1e-4f) << name;
  for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
    ASSERT_LT(mesh.indices[t + 2], mesh.vertices.size()) << name;
    const Vertex& a = mesh.vertices[mesh.indices[t]];
    const Vertex& b = mesh.vertices[mesh.indices[t + 1]];
    const Vertex& c = mesh.vertices[mesh.indices[t + 2]];
    // The cross product follows the winding order and its length is twice the triangle's area, so
    // zero length means the corners are in line or coincide.
    const glm::vec3 faceNormal = glm::cross(b.position - a.position, c.position - a.position);
    ASSERT_GT(glm::length(faceNormal), 0.f) << name << " has a degenerate triangle " << t / 3;
    // The three normals are summed without averaging because only the sign of the dot product
    // matters.
    EXPECT_GT(glm::dot(faceNormal, a.normal + b.normal + c.normal), 0.f) << name << " triangle " << t / 3;
    if (closed) {
      // The sum of the corners is three times the triangle's centre, so a positive result means
      // the origin lies behind the face.
      EXPECT_GT(glm::dot(faceNormal, a.position + b.position + c.position), 0.f) << name << " triangle " << t / 3;
    }
  }
}

TEST(MeshBuilder, PrimitivesHaveTheExpectedSizeAndFaceOutward) {
  struct Case {
    std::string name;
    std::function<Mesh()> build;
    std::size_t triangles;
    bool closed;
    glm::vec3 extent;  // half size; for round shapes x is the radius around the y axis
    bool round = false;
    std::size_t vertices = 0;  // 0: not checked
  };
  const Case cases[] = {
      {"box", [] { return MeshBuilder::Box(glm::vec3(1, 2, 3)); }, 12, true, {0.5f, 1.f, 1.5f}},
      // Caps are fans of their rim: 8 sides make 6 triangles and 8 vertices a cap.
      {"cylinder", [] { return MeshBuilder::Cylinder(0.5f, 2.f, 8); }, 8 * 2 + 2 * 6, true, {0.5f, 1.f, 0.5f}, true,
       8 * 4 + 2 * 8},
      {"cone", [] { return MeshBuilder::Cone(0.5f, 1.f, 6); }, 6 + 4, true, {0.5f, 0.5f, 0.5f}, true, 6 * 3 + 6},
      {"sphere0", [] { return MeshBuilder::Sphere(1.f, 0); }, 20, true, {1.f, 1.f, 1.f}, true},
      {"sphere1", [] { return MeshBuilder::Sphere(1.f, 1); }, 80, true, {1.f, 1.f, 1.f}, true},
      {"bipyramid", [] { return MeshBuilder::Bipyramid(0.5f, 3.f, 5); }, 10, true, {0.5f, 1.5f, 0.5f}, true, 30},
      {"plane", [] { return MeshBuilder::Plane(4.f, 2.f, 2); }, 8, false, {2.f, 0.f, 1.f}},
      {"roundedPlane", [] { return MeshBuilder::RoundedPlane(4.f, 2.f, 0.5f, 3); }, 4 * 3 + 4, false, {2.f, 0.f, 1.f}},
      {"roundedBox", [] { return MeshBuilder::RoundedBox(glm::vec3(1, 2, 3), 0.2f, 2); }, 6 * 25 * 2, true,
       {0.5f, 1.f, 1.5f}},
  };
  for (const Case& c : cases) {
    const Mesh mesh = c.build();
    EXPECT_EQ(mesh.indices.size() / 3, c.triangles) << c.name;
    if (c.vertices > 0) {
      EXPECT_EQ(mesh.vertices.size(), c.vertices) << c.name;
    }
    ExpectOutwardFaces(mesh, c.name, c.closed);
    glm::vec3 hi(0.f);
    float radius = 0.f;
    for (const Vertex& v : mesh.vertices) {
      hi = glm::max(hi, glm::abs(v.position));
      const glm::vec3 p = v.position;
      radius = std::max(radius, c.name.rfind("sphere", 0) == 0 ? glm::length(p) : std::hypot(p.x, p.z));
    }
    if (c.round) {
      EXPECT_NEAR(radius, c.extent.x, 1e-4f) << c.name;
      if (c.name.rfind("sphere", 0) != 0) {
        EXPECT_NEAR(hi.y, c.extent.y, 1e-4f) << c.name;
      }
    } else {
      EXPECT_NEAR(hi.x, c.extent.x, 1e-4f) << c.name;
      EXPECT_NEAR(hi.y, c.extent.y, 1e-4f) << c.name;
      EXPECT_NEAR(hi.z, c.extent.z, 1e-4f) << c.name;
    }
  }
}

TEST(MeshBuilder, AppendMovesPartsAndKeepsThemOutwardEvenWhenMirrored) {
  const Mesh cube = MeshBuilder::Box(glm::vec3(1.f));
  Mesh combined;
  // Doubling gives a half side of 1, and turning by 45 degrees about y puts the corner, √2 away,
  // on the x axis.
  MeshBuilder::Append(combined, cube, MeshBuilder::Trs(glm::vec3(5, 0, 0), glm::vec3(0, 45, 0), glm::vec3(2.f)));
  // The negative x scale mirrors the cube and so reverses the winding of its triangles; Append has
  // to make up for that or the faces would point inward.
  MeshBuilder::Append(combined, cube, MeshBuilder::Trs(glm::vec3(-5, 0, 0), glm::vec3(0.f), glm::vec3(-1, 1, 3)),
                      glm::vec4(1, 0, 0, 1));
  ASSERT_EQ(combined.vertices.size(), 2 * cube.vertices.size());
  ASSERT_EQ(combined.indices.size(), 2 * cube.indices.size());
  EXPECT_GT(combined.version(), 0u);
  // The rotated, doubled cube spans 5 ± √2 in x; the mirrored, stretched one −5 ± 0.5 in x, ± 1.5 in z.
  glm::vec3 lo[2] = {glm::vec3(1e9f), glm::vec3(1e9f)}, hi[2] = {glm::vec3(-1e9f), glm::vec3(-1e9f)};
  for (std::size_t i = 0; i < combined.vertices.size(); ++i) {
    // Relies on Append adding vertices in call order, so the first cube's worth belongs to the
    // rotated part.
    const int part = i < cube.vertices.size() ? 0 : 1;
    lo[part] = glm::min(lo[part], combined.vertices[i].position);
    hi[part] = glm::max(hi[part], combined.vertices[i].position);
    EXPECT_EQ(combined.vertices[i].color, part == 0 ? glm::vec4(1.f) : glm::vec4(1, 0, 0, 1));
  }
  EXPECT_NEAR(lo[0].x, 5.f - std::sqrt(2.f), 1e-4f);
  EXPECT_NEAR(hi[0].y, 1.f, 1e-4f);
  EXPECT_NEAR(lo[1].x, -5.5f, 1e-4f);
  EXPECT_NEAR(hi[1].z, 1.5f, 1e-4f);
  // Each half, taken about its own centre, must still face outward.
  for (int part = 0; part < 2; ++part) {
    Mesh half;
    const glm::vec3 center(part == 0 ? 5.f : -5.f, 0.f, 0.f);
    for (std::size_t i = 0; i < cube.vertices.size(); ++i) {
      Vertex v = combined.vertices[part * cube.vertices.size() + i];
      // The outward test measures from the origin, so each part is first moved back there.
      v.position -= center;
      half.vertices.push_back(v);
    }
    // Indices of the second part count from the start of the combined mesh; subtracting the
    // vertices before it makes them valid within the half.
    for (std::size_t i = 0; i < cube.indices.size(); ++i)
      half.indices.push_back(combined.indices[part * cube.indices.size() + i] -
                             static_cast<std::uint32_t>(part * cube.vertices.size()));
    ExpectOutwardFaces(half, part == 0 ? "rotated part" : "mirrored part", true);
  }
}

TEST(MeshBuilder, RemoveUndersidesDropsOnlyFacesTurnedDownAndTheirVertices) {
  struct Case {
    std::string name;
    Mesh mesh;
    float minCos;
    std::size_t triangles;  // left
    std::size_t vertices;
  };
  // A box's bottom is two triangles on four vertices of their own; a cone's cap a fan of its rim.
  // An octahedron's four lower faces look 54.7° down (cosine 0.577 to straight down).
  const Mesh octahedron = MeshBuilder::Bipyramid(1.f, 2.f, 4);
  const Case cases[] = {
      {"box", MeshBuilder::Box(glm::vec3(1.f)), 0.99f, 10, 20},
      {"cone", MeshBuilder::Cone(0.5f, 1.f, 6), 0.99f, 6, 18},
      {"octahedron, straight down only", octahedron, 0.99f, 8, 24},
      {"octahedron, 60° down", octahedron, 0.5f, 4, 12},
      {"tilted box", [] {
         Mesh m;
         MeshBuilder::Append(m, MeshBuilder::Box(glm::vec3(1.f)), MeshBuilder::Trs({}, {30.f, 0.f, 0.f}));
         return m;
       }(), 0.99f, 12, 24},
  };
  for (const Case& c : cases) {
    Mesh mesh = c.mesh;
    const unsigned version = mesh.version();
    MeshBuilder::RemoveUndersides(mesh, c.minCos);
    EXPECT_EQ(mesh.indices.size() / 3, c.triangles) << c.name;
    EXPECT_EQ(mesh.vertices.size(), c.vertices) << c.name;
    EXPECT_NE(mesh.version(), version) << c.name;
    ExpectOutwardFaces(mesh, c.name, false);
    for (const Vertex& v : mesh.vertices) EXPECT_GT(v.normal.y, -c.minCos) << c.name;
  }
}

TEST(MeshBuilder, RemoveBelowDropsOnlyFacesWhollyUnderTheHeight) {
  // A unit box from y = −0.5 to 0.5: cut at 0 it keeps its top and the four sides, which reach
  // above; cut at 0.6 nothing is left; cut under its bottom everything stays.
  const struct {
    float height;
    std::size_t triangles;
  } cases[] = {{0.f, 10}, {0.6f, 0}, {-0.6f, 12}};
  for (const auto& c : cases) {
    Mesh mesh = MeshBuilder::Box(glm::vec3(1.f));
    MeshBuilder::RemoveBelow(mesh, c.height);
    EXPECT_EQ(mesh.indices.size() / 3, c.triangles) << c.height;
    EXPECT_EQ(mesh.vertices.size(), c.triangles * 2) << c.height << ": a quad's four vertices per two triangles";
    for (std::uint32_t index : mesh.indices) EXPECT_LT(index, mesh.vertices.size());
  }
}

TEST(Mesh, CopiesGetTheirOwnIdentity) {
  Mesh a = MeshBuilder::Box(glm::vec3(1.f));
  Mesh b = a;
  Mesh c = std::move(b);
  // The vertices travel along with a copy and a move, but the uid must not, or two separate meshes
  // would pass for one.
  EXPECT_NE(a.uid(), c.uid());
  EXPECT_EQ(a.vertices.size(), c.vertices.size());
}

}  // namespace
}  // namespace engine
