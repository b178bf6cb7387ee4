// The land around the field: nothing stands on the floor plate or past the land's end, the same
// seed lays out the same land, woods close around the field and hills and ponds further out, and
// the whole ring is built into a few merged meshes over a meadow that reaches past the far props,
// each mesh a piece of land small enough for the camera to leave out, together holding every prop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "game/playfield/FloorScenery.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace {

using game::FloorScenery;

TEST(FloorScenery, PropsStayOffThePlateAndInsideTheLand) {
  const struct {
    float halfWidth, halfDepth;
  } plates[] = {{24.f, 24.f}, {10.f, 30.f}, {60.f, 60.f}};
  for (const auto& plate : plates) {
    const auto props = FloorScenery::Layout(plate.halfWidth, plate.halfDepth);
    ASSERT_FALSE(props.empty());
    int trees = 0, hills = 0, ponds = 0;
    float nearestTree = 1e9f;
    for (const FloorScenery::Prop& p : props) {
      const float dx = std::max(0.f, std::abs(p.position.x) - plate.halfWidth);
      const float dz = std::max(0.f, std::abs(p.position.z) - plate.halfDepth);
      const float out = std::sqrt(dx * dx + dz * dz);
      ASSERT_GE(out, p.size + 1.f - 1e-4f) << "a prop on the plate at " << p.position.x << "," << p.position.z;
      ASSERT_LE(std::max(std::abs(p.position.x), std::abs(p.position.z)) + p.size, FloorScenery::kOuter + 1e-4f);
      EXPECT_EQ(p.position.y, 0.f);
      trees += p.kind == FloorScenery::Kind::Tree;
      hills += p.kind == FloorScenery::Kind::Hill;
      ponds += p.kind == FloorScenery::Kind::Pond;
      if (p.kind == FloorScenery::Kind::Tree) nearestTree = std::min(nearestTree, out);
    }
    EXPECT_GT(trees, 200) << plate.halfWidth;
    EXPECT_GT(hills, 10) << plate.halfWidth;
    EXPECT_GT(ponds, 0) << plate.halfWidth;
    EXPECT_LT(nearestTree, 4.f) << "the woods come up to the field";
  }
}

TEST(FloorScenery, TheSameSeedLaysOutTheSameLand) {
  const auto a = FloorScenery::Layout(24.f, 24.f);
  const auto b = FloorScenery::Layout(24.f, 24.f);
  const auto other = FloorScenery::Layout(24.f, 24.f, 1.f, 99u);
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].position, b[i].position);
    EXPECT_EQ(a[i].kind, b[i].kind);
  }
  EXPECT_TRUE(other.size() != a.size() || other.front().position != a.front().position);
}

TEST(FloorScenery, IsBuiltAsAMeadowAndAFewMergedMeshes) {
  const struct {
    float halfWidth, halfDepth;
  } plates[] = {{24.f, 24.f}, {10.f, 30.f}, {60.f, 60.f}};
  for (const auto& plate : plates) {
    SCOPED_TRACE(plate.halfWidth);
    engine::Scene scene;
    const int props = FloorScenery::Build(scene, plate.halfWidth, plate.halfDepth);
    const auto layout = FloorScenery::Layout(plate.halfWidth, plate.halfDepth);
    EXPECT_EQ(static_cast<std::size_t>(props), layout.size());
    const auto renderers = scene.FindAll<engine::MeshRenderer>();
    ASSERT_GE(renderers.size(), 2u);
    EXPECT_LE(renderers.size(), static_cast<std::size_t>(FloorScenery::kPieces) + 1u) << "one draw per piece and the meadow";
    for (const engine::MeshRenderer* r : renderers) EXPECT_FALSE(r->castShadows);
    engine::GameObject* meadow = scene.FindByName("Meadow");
    ASSERT_NE(meadow, nullptr);
    EXPECT_LT(meadow->transform().position().y, 0.f) << "under the floor plate";

    // Each piece is local: no wider than a large piece and the biggest prop's overhang, so a camera
    // looking at part of the land leaves the rest out. Together the pieces hold every prop.
    constexpr float kBiggestProp = 15.f;
    std::vector<std::pair<glm::vec3, glm::vec3>> boxes;
    for (engine::MeshRenderer* r : renderers) {
      if (&r->gameObject() == meadow) continue;
      glm::vec3 center, half;
      r->LocalBox(center, half);
      EXPECT_LE(std::max(half.x, half.z), FloorScenery::kTile + kBiggestProp) << r->gameObject().name();
      boxes.push_back({center - half, center + half});
    }
    for (const FloorScenery::Prop& p : layout) {
      const bool held = std::any_of(boxes.begin(), boxes.end(), [&](const auto& box) {
        return p.position.x >= box.first.x && p.position.x <= box.second.x && p.position.z >= box.first.z &&
               p.position.z <= box.second.z;
      });
      EXPECT_TRUE(held) << "a prop at " << p.position.x << "," << p.position.z << " in no piece";
    }
  }
}

}  // namespace
