#pragma once
// Procedural low-poly geometry: the primitives the game's content is built from (boxes,
// cylinders, cones, low-poly spheres, rounded boxes and plates) and helpers that append
// transformed, recoloured parts into one custom mesh, so a tree or a wagon is one mesh and one
// draw. Every primitive is centred on the origin with flat faces; triangles face outward
// ((b − a) × (c − a) points out, the rule in Mesh.h). Pure functions, no GL.

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/render/Mesh.h"

namespace engine {

class MeshBuilder {
 public:
  static constexpr glm::vec4 kWhite{1.f};

  static Mesh Box(glm::vec3 size, glm::vec4 color = kWhite);
  // Upright along Y; `segments` sides (6–12 keep it low-poly), capped at both ends.
  static Mesh Cylinder(float radius, float height, int segments = 8, glm::vec4 color = kWhite);
  // Base at −height/2, apex at +height/2.
  static Mesh Cone(float radius, float height, int segments = 8, glm::vec4 color = kWhite);
  // A flat-shaded icosahedron, split `subdivisions` times (0: 20 faces, 1: 80, 2: 320).
  static Mesh Sphere(float radius, int subdivisions = 1, glm::vec4 color = kWhite);
  // Two pyramids base to base, upright along Y: `sides` faces above and below a waist of `radius`,
  // tip to tip `height`. A cheap round stone for small or far copies (4 sides: an octahedron).
  static Mesh Bipyramid(float radius, float height, int sides = 6, glm::vec4 color = kWhite);
  // A box whose edges and corners are rounded by `radius` with `segments` steps per quarter turn.
  static Mesh RoundedBox(glm::vec3 size, float radius, int segments = 2, glm::vec4 color = kWhite);
  // A flat plate in the x–z plane facing up (width along X, depth along Z), split in a grid.
  static Mesh Plane(float width, float depth, int divisions = 1, glm::vec4 color = kWhite);
  // A flat plate in the x–z plane facing up, its corners rounded by `radius`.
  static Mesh RoundedPlane(float width, float depth, float radius, int segments = 4, glm::vec4 color = kWhite);

  // Appends `part` moved by `transform` (normals follow; a mirroring transform keeps faces outward).
  static void Append(Mesh& target, const Mesh& part, const glm::mat4& transform = glm::mat4(1.f));
  // The same, replacing the part's vertex colours with `color`.
  static void Append(Mesh& target, const Mesh& part, const glm::mat4& transform, glm::vec4 color);
  // Translation, rotation (Euler degrees, the Transform's order) and scale in one matrix.
  static glm::mat4 Trs(glm::vec3 position, glm::vec3 eulerDegrees = glm::vec3(0.f), glm::vec3 scale = glm::vec3(1.f));

  // Adds one triangle or quad with a shared normal; the winding is set from `normal`.
  static void AddTriangle(Mesh& mesh, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 normal, glm::vec4 color);
  static void AddQuad(Mesh& mesh, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 normal,
                      glm::vec4 color);  // a, b, c, d in order around the quad
  // Sets every vertex colour.
  static void Paint(Mesh& mesh, glm::vec4 color);
  // Drops the faces that look down (their normal's cosine to −Y at least `minCos`; the default is
  // straight down, within 8°) and the vertices only they used: a model standing on the ground and
  // seen from above never shows them.
  static void RemoveUndersides(Mesh& mesh, float minCos = 0.99f);
  // Drops the faces lying wholly below `height` (under an opaque ground, nobody sees them).
  static void RemoveBelow(Mesh& mesh, float height);
};

}  // namespace engine
