#include "game/playfield/FloorScenery.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <random>
#include <string>

#include <glm/geometric.hpp>
#include <glm/vec4.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"

namespace game {

namespace {

constexpr glm::vec4 kMeadow{0.47f, 0.70f, 0.32f, 1.f};
constexpr glm::vec4 kTrunk{0.45f, 0.30f, 0.18f, 1.f};
constexpr std::array<glm::vec4, 4> kCrowns{{{0.20f, 0.52f, 0.24f, 1.f},
                                            {0.28f, 0.60f, 0.22f, 1.f},
                                            {0.16f, 0.44f, 0.27f, 1.f},
                                            {0.42f, 0.62f, 0.20f, 1.f}}};
constexpr std::array<glm::vec4, 3> kHills{{{0.40f, 0.63f, 0.29f, 1.f},
                                           {0.36f, 0.57f, 0.27f, 1.f},
                                           {0.48f, 0.66f, 0.33f, 1.f}}};
constexpr glm::vec4 kPond{0.30f, 0.58f, 0.82f, 1.f};
constexpr glm::vec4 kShore{0.78f, 0.72f, 0.52f, 1.f};
constexpr float kWoods = 44.f;      // the dense woods reach this far beyond the plate
constexpr float kNearCell = 4.6f;   // one tree per cell of this size in the woods
constexpr float kFarCell = 18.f;    // one prop per cell of this size beyond them

// The distance from the plate's rectangle (0 on it or inside).
float OutsideBy(glm::vec3 p, float halfWidth, float halfDepth) {
  const float dx = std::max(0.f, std::abs(p.x) - halfWidth);
  const float dz = std::max(0.f, std::abs(p.z) - halfDepth);
  return std::sqrt(dx * dx + dz * dz);
}

// The square piece of land a prop's mesh joins: 0..15 the small pieces of the middle, row by row,
// 16.. the large ones around them, numbered on a grid of large pieces whose middle four stay empty.
int PieceOf(glm::vec3 p) {
  const auto cell = [](float v, float side) { return std::clamp(static_cast<int>(std::floor(v / side)), -2, 1) + 2; };
  constexpr float small = FloorScenery::kTile, large = 2.f * FloorScenery::kTile;
  if (std::max(std::abs(p.x), std::abs(p.z)) < large) return cell(p.x, small) + 4 * cell(p.z, small);
  const int x = cell(p.x, large), z = cell(p.z, large);
  static constexpr std::array<int, 16> kRing{0, 1, 2, 3, 4, -1, -1, 5, 6, -1, -1, 7, 8, 9, 10, 11};
  return 16 + kRing[static_cast<std::size_t>(x + 4 * z)];
}

// A four-sided trunk without its caps: the top is inside the crown and the bottom on the ground.
engine::Mesh Trunk() {
  using engine::MeshBuilder;
  engine::Mesh trunk = MeshBuilder::Cylinder(0.18f, 1.f, 4);
  MeshBuilder::RemoveUndersides(trunk);
  engine::Mesh flipped;  // upside down, which its sides do not show
  MeshBuilder::Append(flipped, trunk, MeshBuilder::Trs(glm::vec3(0.f), {180.f, 0.f, 0.f}));
  MeshBuilder::RemoveUndersides(flipped);
  return flipped;
}

void AddTree(engine::Mesh& mesh, const FloorScenery::Prop& prop) {
  static const engine::Mesh trunk = Trunk();
  static const engine::Mesh crown = engine::MeshBuilder::Cone(1.f, 1.f, 6);
  const float s = prop.size;
  engine::MeshBuilder::Append(mesh, trunk, engine::MeshBuilder::Trs(prop.position + glm::vec3(0.f, 0.45f * s, 0.f),
                                                                  glm::vec3(0.f), glm::vec3(s, 0.9f * s, s)), kTrunk);
  const glm::vec4 color = kCrowns[static_cast<std::size_t>(prop.variant) % kCrowns.size()];
  engine::MeshBuilder::Append(mesh, crown, engine::MeshBuilder::Trs(prop.position + glm::vec3(0.f, 1.9f * s, 0.f),
                                                                  glm::vec3(0.f, 20.f * prop.variant, 0.f),
                                                                  glm::vec3(0.9f * s, 2.2f * s, 0.9f * s)), color);
}

void AddHill(engine::Mesh& mesh, const FloorScenery::Prop& prop) {
  static const engine::Mesh dome = engine::MeshBuilder::Sphere(1.f, 0);
  const float s = prop.size;
  engine::MeshBuilder::Append(mesh, dome, engine::MeshBuilder::Trs(prop.position, glm::vec3(0.f, 37.f * prop.variant, 0.f),
                                                                 glm::vec3(s, 0.35f * s, s * 0.8f)),
                              kHills[static_cast<std::size_t>(prop.variant) % kHills.size()]);
}

void AddPond(engine::Mesh& mesh, const FloorScenery::Prop& prop) {
  static const engine::Mesh disc = engine::MeshBuilder::Cylinder(1.f, 1.f, 10);
  const float s = prop.size;
  engine::MeshBuilder::Append(mesh, disc, engine::MeshBuilder::Trs(prop.position, glm::vec3(0.f), glm::vec3(s * 1.15f, 0.04f, s)),
                              kShore);
  engine::MeshBuilder::Append(mesh, disc, engine::MeshBuilder::Trs(prop.position + glm::vec3(0.f, 0.02f, 0.f), glm::vec3(0.f),
                                                                 glm::vec3(s, 0.05f, s * 0.87f)),
                              kPond);
}

}  // namespace

std::vector<FloorScenery::Prop> FloorScenery::Layout(float halfWidth, float halfDepth, float clearance,
                                                     std::uint32_t seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> unit(0.f, 1.f);
  std::vector<Prop> props;
  const auto fits = [&](glm::vec3 p, float size) {
    return OutsideBy(p, halfWidth, halfDepth) >= clearance + size && std::max(std::abs(p.x), std::abs(p.z)) + size <= kOuter;
  };
  // The woods: a jittered grid of trees close around the plate, thinning with the distance.
  const float nearReach = std::max(halfWidth, halfDepth) + kWoods;
  for (float z = -nearReach; z < nearReach; z += kNearCell)
    for (float x = -nearReach; x < nearReach; x += kNearCell) {
      Prop prop;
      prop.position = {x + unit(random) * kNearCell, 0.f, z + unit(random) * kNearCell};
      prop.size = 0.7f + unit(random) * 0.6f;
      prop.variant = static_cast<int>(unit(random) * 4.f) % 4;
      const float out = OutsideBy(prop.position, halfWidth, halfDepth);
      const bool keep = unit(random) < 1.f - 0.6f * out / kWoods;  // fewer toward the woods' edge
      if (keep && out < kWoods && fits(prop.position, prop.size)) props.push_back(prop);
    }
  // Beyond: hills, clumps of trees and now and then a pond.
  for (float z = -kOuter; z < kOuter; z += kFarCell)
    for (float x = -kOuter; x < kOuter; x += kFarCell) {
      Prop prop;
      prop.position = {x + unit(random) * kFarCell, 0.f, z + unit(random) * kFarCell};
      const float roll = unit(random);
      prop.variant = static_cast<int>(unit(random) * 12.f);
      if (OutsideBy(prop.position, halfWidth, halfDepth) < kWoods) continue;
      if (roll < 0.03f) {
        prop.kind = Kind::Pond;
        prop.size = 5.f + unit(random) * 6.f;
      } else if (roll < 0.45f) {
        prop.kind = Kind::Hill;
        prop.size = 5.f + unit(random) * 9.f;
      } else if (roll < 0.7f) {
        prop.kind = Kind::Tree;
        prop.size = 1.f + unit(random) * 1.2f;
      } else {
        continue;  // open meadow
      }
      if (fits(prop.position, prop.size)) props.push_back(prop);
    }
  return props;
}

int FloorScenery::Build(engine::Scene& scene, float halfWidth, float halfDepth) {
  engine::GameObject* root = scene.CreateObject("Scenery");
  const auto material = std::make_shared<engine::Material>("lit");

  engine::GameObject* meadow = scene.CreateObject("Meadow", &root->transform());
  meadow->transform().SetLocalPosition({0.f, -kMeadowDrop, 0.f});
  // Unlit: the meadow covers most of a zoomed-out picture, and a flat colour spares the
  // rasteriser the sun and shadow lookups of every one of those pixels.
  meadow->AddComponent<engine::MeshRenderer>(
      std::make_shared<engine::Mesh>(engine::MeshBuilder::Plane(2.f * kOuter + 80.f, 2.f * kOuter + 80.f, 1, kMeadow)),
      std::make_shared<engine::Material>("unlit"), false);

  const std::vector<Prop> props = Layout(halfWidth, halfDepth);
  std::array<engine::Mesh, kPieces> pieces;
  for (const Prop& prop : props) {
    engine::Mesh& mesh = pieces[static_cast<std::size_t>(PieceOf(prop.position))];
    switch (prop.kind) {
      case Kind::Tree: AddTree(mesh, prop); break;
      case Kind::Hill: AddHill(mesh, prop); break;
      case Kind::Pond: AddPond(mesh, prop); break;
    }
  }
  for (int i = 0; i < kPieces; ++i) {
    engine::Mesh& mesh = pieces[static_cast<std::size_t>(i)];
    // Seen from above, nothing under the meadow nor facing straight down ever shows.
    engine::MeshBuilder::RemoveBelow(mesh, -kMeadowDrop);
    engine::MeshBuilder::RemoveUndersides(mesh);
    if (mesh.indices.empty()) continue;
    engine::GameObject* piece = scene.CreateObject("Land " + std::to_string(i), &root->transform());
    piece->AddComponent<engine::MeshRenderer>(std::make_shared<engine::Mesh>(std::move(mesh)), material, false);
  }
  return static_cast<int>(props.size());
}

}  // namespace game
