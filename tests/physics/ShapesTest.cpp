// The exact shape tests on their own: separating axes for box-box, closest point for box-sphere,
// and where rays enter boxes and spheres. Each table row names the case it pins down.

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Transform.h"
#include "platform/physics/Shapes.h"

namespace {

using engine::OrientedBox;
using engine::Sphere;

// The angle goes in as the Y Euler component, so it turns a box about the vertical axis. At 45
// degrees a box of half extents 0.5 becomes a diamond seen from above, with corners 0.5 * sqrt(2)
// = 0.707 out along x and z.
glm::quat Yaw(float degrees) { return engine::Transform::QuatFromEuler({0.f, degrees, 0.f}); }
glm::quat Euler(float x, float y, float z) { return engine::Transform::QuatFromEuler({x, y, z}); }

// Half extents run from centre to face, so 0.5 gives a box one unit wide. The default quaternion
// lists w first and is the identity, leaving the box axis-aligned.
OrientedBox Box(glm::vec3 centre, glm::vec3 halfExtents, glm::quat rotation = glm::quat(1, 0, 0, 0)) {
  return OrientedBox::Make(centre, halfExtents, rotation);
}

struct BoxBoxCase {
  const char* name;
  OrientedBox a, b;
  bool overlap;
};

TEST(Shapes, BoxBoxSeparatingAxes) {
  const glm::vec3 half(0.5f);
  // The diamond rows sit around 0.5 + 0.707 = 1.207, the combined reach along x: 1.2 overlaps,
  // 1.25 does not. Beside the corner, x and z both overlap at 1.2, but along the diagonal the
  // centres are 1.697 apart against a reach of 0.707 + 0.5 = 1.207. The crossed edges meet at 2 *
  // 0.707 = 1.414, between 1.45 and 1.38. The bar rows also fix the sign of yaw: +x turns towards
  // -z, so at x = 3 the bar passes z = -1.73.
  const BoxBoxCase cases[] = {
      {"same place", Box({0, 0, 0}, half), Box({0, 0, 0}, half), true},
      {"apart along x", Box({0, 0, 0}, half), Box({1.01f, 0, 0}, half), false},
      {"touching faces count", Box({0, 0, 0}, half), Box({1.f, 0, 0}, half), true},
      {"apart along y", Box({0, 0, 0}, half), Box({0, 1.2f, 0}, half), false},
      {"one inside the other", Box({0, 0, 0}, glm::vec3(3)), Box({1, 1, 1}, glm::vec3(0.1f)), true},
      // Bounding boxes overlap but the diamond's corner stops short of the square's corner.
      {"diamond beside a corner", Box({0, 0, 0}, half), Box({1.2f, 0, 1.2f}, half, Yaw(45)), false},
      {"diamond into a corner", Box({0, 0, 0}, half), Box({0.8f, 0, 0.8f}, half, Yaw(45)), true},
      {"diamond point into a face", Box({0, 0, 0}, half), Box({1.2f, 0, 0}, half, Yaw(45)), true},
      {"diamond point short of a face", Box({0, 0, 0}, half), Box({1.25f, 0, 0}, half, Yaw(45)), false},
      // Only an edge-edge cross axis separates these two: edges crossed at right angles, a gap between them.
      {"crossed edges apart", Box({0, 0, 0}, half, Euler(45, 0, 0)), Box({0, 1.45f, 0}, half, Euler(0, 0, 45)), false},
      {"crossed edges touching", Box({0, 0, 0}, half, Euler(45, 0, 0)), Box({0, 1.38f, 0}, half, Euler(0, 0, 45)), true},
      {"long thin bar across", Box({0, 0, 0}, {5, 0.05f, 0.05f}, Yaw(30)), Box({3, 0, 1.8f}, glm::vec3(0.2f)), false},
      {"long thin bar through", Box({0, 0, 0}, {5, 0.05f, 0.05f}, Yaw(30)), Box({3, 0, -1.73f}, glm::vec3(0.2f)), true},
  };
  for (const BoxBoxCase& c : cases) {
    EXPECT_EQ(engine::Overlap(c.a, c.b), c.overlap) << c.name;
    // Overlap must not depend on argument order; swapping catches a separating axis that is taken
    // from only one of the two boxes.
    EXPECT_EQ(engine::Overlap(c.b, c.a), c.overlap) << c.name << " (swapped)";
  }
}

// The corner rows leave 0.9 - 0.5 = 0.4 on both x and y, a distance of 0.566, so radius 0.5 misses
// and 0.6 reaches. Checking each face plane alone would see only 0.4 and accept both.
TEST(Shapes, BoxSphereClosestPoint) {
  const OrientedBox unit = Box({0, 0, 0}, glm::vec3(0.5f));
  const OrientedBox diamond = Box({0, 0, 0}, glm::vec3(0.5f), Yaw(45));
  struct Case {
    const char* name;
    // Refers to the boxes declared above, which must outlive the table.
    const OrientedBox& box;
    Sphere sphere;
    bool overlap;
  } cases[] = {
      {"centre inside", unit, {{0.2f, 0, 0}, 0.1f}, true},
      {"beside a face", unit, {{0.9f, 0, 0}, 0.41f}, true},
      {"short of a face", unit, {{0.9f, 0, 0}, 0.39f}, false},
      // Near the corner the distance is to the corner point, not to the face planes.
      {"off a corner", unit, {{0.9f, 0.9f, 0}, 0.5f}, false},
      {"onto a corner", unit, {{0.9f, 0.9f, 0}, 0.6f}, true},
      {"turned box, on its diagonal", diamond, {{0.9f, 0, 0}, 0.2f}, true},  // corner at x = 0.707
      {"turned box, past its corner", diamond, {{1.0f, 0, 0}, 0.2f}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::Overlap(c.box, c.sphere), c.overlap) << c.name;
}

TEST(Shapes, SphereSphere) {
  EXPECT_TRUE(engine::Overlap(Sphere{{0, 0, 0}, 1}, Sphere{{1.5f, 0, 0}, 0.6f}));
  // The distance equals the sum of the radii, and these values are exact in float, so this pins
  // the comparison as inclusive.
  EXPECT_TRUE(engine::Overlap(Sphere{{0, 0, 0}, 1}, Sphere{{2, 0, 0}, 1}));  // touching
  EXPECT_FALSE(engine::Overlap(Sphere{{0, 0, 0}, 1}, Sphere{{2.01f, 0, 0}, 1}));
}

TEST(Shapes, RayEnterBox) {
  const OrientedBox unit = Box({0, 0, 0}, glm::vec3(0.5f));
  const OrientedBox diamond = Box({0, 0, 0}, glm::vec3(0.5f), Yaw(45));
  struct Case {
    const char* name;
    const OrientedBox& box;
    glm::vec3 origin, direction;
    float maxDistance;
    // Empty means no hit is expected. The directions are unit length, so the result reads as a
    // distance along the ray.
    std::optional<float> distance;
  } cases[] = {
      {"head on", unit, {-3, 0, 0}, {1, 0, 0}, 10, 2.5f},
      {"too short", unit, {-3, 0, 0}, {1, 0, 0}, 2.4f, std::nullopt},
      {"exactly long enough", unit, {-3, 0, 0}, {1, 0, 0}, 2.5f, 2.5f},
      {"pointing away", unit, {-3, 0, 0}, {-1, 0, 0}, 10, std::nullopt},
      {"passing beside", unit, {-3, 0.6f, 0}, {1, 0, 0}, 10, std::nullopt},
      {"parallel inside the slab", unit, {-3, 0.4f, 0.4f}, {1, 0, 0}, 10, 2.5f},
      {"origin inside is no hit", unit, {0.1f, 0, 0}, {1, 0, 0}, 10, std::nullopt},
      {"turned box, to its corner", diamond, {-3, 0, 0}, {1, 0, 0}, 10, 3.f - 0.70710678f},
      {"down onto the top", unit, {0, 5, 0}, {0, -1, 0}, 10, 4.5f},
  };
  for (const Case& c : cases) {
    const std::optional<float> t = engine::RayEnter(c.origin, c.direction, c.maxDistance, c.box);
    // Must be an ASSERT: once both sides agree, checking t alone makes it safe to dereference both
    // optionals below. A mismatch ends the test at that row.
    ASSERT_EQ(t.has_value(), c.distance.has_value()) << c.name;
    if (t) {
      EXPECT_NEAR(*t, *c.distance, 1e-5f) << c.name;
    }
  }
}

TEST(Shapes, RayEnterSphere) {
  const Sphere s{{0, 0, 5}, 1};
  EXPECT_NEAR(*engine::RayEnter({0, 0, 0}, {0, 0, 1}, 10, s), 4.f, 1e-5f);
  EXPECT_FALSE(engine::RayEnter({0, 0, 0}, {0, 0, 1}, 3.9f, s));
  EXPECT_FALSE(engine::RayEnter({0, 0, 0}, {0, 0, -1}, 10, s));
  EXPECT_FALSE(engine::RayEnter({1.01f, 0, 0}, {0, 0, 1}, 10, s));    // grazes past
  EXPECT_FALSE(engine::RayEnter({0, 0, 5.5f}, {0, 0, 1}, 10, s));     // starts inside
  // Off-centre by 0.6, the ray meets the sphere sqrt(1 - 0.36) = 0.8 before the centre's depth, at
  // 4.2 instead of 4.
  EXPECT_NEAR(*engine::RayEnter({0.6f, 0, 0}, {0, 0, 1}, 10, s), 5.f - 0.8f, 1e-5f);
}

TEST(Shapes, BoundsOfATurnedBox) {
  // A quarter turn swaps the x and z half extents, so the bounds reach 0.5 either side of x = 1
  // and 1 either side of z = 3, while y keeps its 0.5. Bounds taken from the unrotated extents
  // would fail here.
  const engine::Aabb b = Box({1, 2, 3}, {1, 0.5f, 0.5f}, Yaw(90)).Bounds();
  EXPECT_NEAR(b.min.x, 0.5f, 1e-5f);
  EXPECT_NEAR(b.max.x, 1.5f, 1e-5f);
  EXPECT_NEAR(b.min.z, 2.f, 1e-5f);
  EXPECT_NEAR(b.max.z, 4.f, 1e-5f);
  EXPECT_NEAR(b.min.y, 1.5f, 1e-5f);
}

}  // namespace
