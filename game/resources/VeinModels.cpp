#include "game/resources/VeinModels.h"

#include <algorithm>

#include "platform/render/MeshBuilder.h"

namespace game {

namespace {

using engine::MeshBuilder;

constexpr float kStumpShare = 0.3f;  // what is left of the model on the last stage, as a share of its height

glm::vec4 Color(glm::vec3 rgb, float shade = 1.f) {
  return {std::clamp(rgb.r * shade, 0.f, 1.f), std::clamp(rgb.g * shade, 0.f, 1.f),
          std::clamp(rgb.b * shade, 0.f, 1.f), 1.f};
}

// The share of the model a stage still has: 1 intact, 1 / stageCount on the most damaged stage.
float Left(const VeinTemplate& s, int stage) {
  const int count = std::max(1, s.stageCount);
  return static_cast<float>(std::clamp(stage, 0, count - 1) + 1) / static_cast<float>(count);
}

}  // namespace

engine::Mesh VeinModels::Build(const VeinTemplate& settings, int stage, Detail detail) {
  // Full: a faceted canopy of six sides, a trunk thin enough that more than five show nothing,
  // square shards that read as crystals, and only the faces that look straight down left out.
  // Low: a side fewer for canopies and trunks, six-sided bipyramids for round stones, and every
  // face turned more than 58° down left out too: the camera looks down on the field at 33° or
  // more even at the top corners of the screen, so those never face it.
  // The nuggets beside the gold bars, a few pixels then, go too.
  // Tiny, a few pixels across: four-sided canopies without the trunk under them, three-sided
  // shards and the two bottom bars as one block.
  static constexpr Facets kFull{6, 5, 4, 0, 0.99f, true, true};
  static constexpr Facets kLow{5, 4, 4, 6, 0.85f, false, true};
  static constexpr Facets kTiny{4, 0, 3, 6, 0.85f, false, false};
  const Facets& f = detail == Detail::Full ? kFull : detail == Detail::Low ? kLow : kTiny;
  engine::Mesh mesh;
  const float left = Left(settings, stage);
  switch (settings.model) {
    case VeinTemplate::Model::Tree: Tree(mesh, settings, left, f); break;
    case VeinTemplate::Model::Rock: Rock(mesh, settings, left, f); break;
    case VeinTemplate::Model::Ore: Ore(mesh, settings, left, f); break;
    case VeinTemplate::Model::Gold: Gold(mesh, settings, left, f); break;
  }
  MeshBuilder::RemoveUndersides(mesh, f.undersideCos);
  return mesh;
}

engine::Mesh VeinModels::RoundStone(const Facets& f, float radius) {
  // A bipyramid has an icosahedron's outline seen from above and its bounding box.
  return f.stoneSides == 0 ? MeshBuilder::Sphere(radius, 0)
                           : MeshBuilder::Bipyramid(radius * 0.9f, radius * 1.7f, f.stoneSides);
}

glm::vec3 VeinModels::PartsPosition(const VeinTemplate& settings, int stage) {
  const float left = Left(settings, stage);
  const float standing = settings.height * std::max(kStumpShare, left);
  return {0.f, standing * 0.6f, 0.f};
}

// Tall and pointed: up to three stacked cones on a trunk; they come off from the top, down to a
// stump with a pale cut face.
void VeinModels::Tree(engine::Mesh& mesh, const VeinTemplate& s, float left, const Facets& f) {
  const float r = s.size * 0.5f;
  const float h = s.height;
  const float trunkHeight = h * 0.3f;
  const int tiers = left > 0.9f ? 3 : left > 0.6f ? 2 : left > 0.3f ? 1 : 0;
  if (tiers == 0) {
    const float stump = h * 0.16f;
    const int sides = std::max(f.trunkSides, 4);  // the stump is all that is left: always drawn
    MeshBuilder::Append(mesh, MeshBuilder::Cylinder(r * 0.26f, stump, sides),
                        MeshBuilder::Trs({0.f, stump * 0.5f, 0.f}), Color(s.secondary));
    MeshBuilder::Append(mesh, MeshBuilder::Cylinder(r * 0.2f, 0.02f, sides),
                        MeshBuilder::Trs({0.f, stump + 0.01f, 0.f}), Color(s.secondary, 1.7f));
    // A fallen chip of the canopy beside the stump, so the last stage still says "tree".
    MeshBuilder::Append(mesh, MeshBuilder::Cone(r * 0.35f, h * 0.22f, f.coneSides),
                        MeshBuilder::Trs({r * 0.45f, h * 0.08f, -r * 0.3f}, {0.f, 20.f, 70.f}),
                        Color(s.primary, 0.85f));
    return;
  }
  if (f.trunkSides > 0)
    MeshBuilder::Append(mesh, MeshBuilder::Cylinder(r * 0.2f, trunkHeight + 0.05f, f.trunkSides),
                        MeshBuilder::Trs({0.f, (trunkHeight + 0.05f) * 0.5f, 0.f}), Color(s.secondary));
  const float tierHeight = (h - trunkHeight) * 0.5f;
  for (int i = 0; i < tiers; ++i) {
    const float radius = r * (1.f - 0.24f * static_cast<float>(i));
    const float base = trunkHeight + tierHeight * 0.55f * static_cast<float>(i);
    MeshBuilder::Append(
        mesh, MeshBuilder::Cone(radius, tierHeight, f.coneSides),
        MeshBuilder::Trs({0.f, base + tierHeight * 0.5f, 0.f}, {0.f, 30.f * static_cast<float>(i), 0.f}),
        Color(s.primary, 1.f + 0.1f * static_cast<float>(i)));
  }
}

// Low and round: a cluster of squat, lopsided boulders that loses a stone a stage, ending as a
// slab and pebbles.
void VeinModels::Rock(engine::Mesh& mesh, const VeinTemplate& s, float left, const Facets& f) {
  const float r = s.size * 0.5f;
  const float h = s.height;
  struct Stone {
    glm::vec3 at;
    glm::vec3 scale;  // of a unit icosahedron: wide and low
    glm::vec3 tilt;   // Euler degrees
    float shade;
  };
  const Stone stones[] = {
      {{-r * 0.1f, 0.f, 0.f}, {r * 0.85f, h * 0.55f, r * 0.7f}, {6.f, 20.f, -8.f}, 1.f},
      {{r * 0.55f, 0.f, r * 0.35f}, {r * 0.45f, h * 0.32f, r * 0.4f}, {-10.f, 60.f, 12.f}, 0.88f},
      {{-r * 0.5f, 0.f, -r * 0.5f}, {r * 0.4f, h * 0.26f, r * 0.36f}, {12.f, 110.f, 5.f}, 1.1f},
  };
  const int count = left > 0.9f ? 3 : left > 0.6f ? 2 : left > 0.3f ? 1 : 0;
  if (count == 0) {
    MeshBuilder::Append(
        mesh, RoundStone(f, 1.f),
        MeshBuilder::Trs({0.f, h * 0.05f, 0.f}, {0.f, 30.f, 0.f}, {r * 0.6f, h * 0.12f, r * 0.5f}),
        Color(s.primary, 0.9f));
    for (int i = 1; i < 3; ++i)
      MeshBuilder::Append(mesh, RoundStone(f, 1.f),
                          MeshBuilder::Trs({stones[i].at.x, h * 0.06f, stones[i].at.z}, stones[i].tilt,
                                           {r * 0.22f, h * 0.14f, r * 0.2f}),
                          Color(s.primary, stones[i].shade));
    return;
  }
  for (int i = 0; i < count; ++i) {
    const Stone& stone = stones[i];
    const float shrink = i == 0 && count == 1 ? 0.75f : 1.f;  // the last boulder is chipped smaller
    const glm::vec3 scale = stone.scale * shrink;
    MeshBuilder::Append(mesh, RoundStone(f, 1.f),
                        MeshBuilder::Trs({stone.at.x, scale.y * 0.8f, stone.at.z}, stone.tilt, scale),
                        Color(s.primary, stone.shade));
  }
}

// Spiky: a dark base rock with bright crystal shards leaning out of it; the shards break off.
void VeinModels::Ore(engine::Mesh& mesh, const VeinTemplate& s, float left, const Facets& f) {
  const float r = s.size * 0.5f;
  const float h = s.height;
  const float baseHeight = h * 0.32f;
  MeshBuilder::Append(
      mesh, RoundStone(f, r * 0.8f),
      MeshBuilder::Trs({0.f, baseHeight * 0.4f, 0.f}, {0.f, 15.f, 0.f}, {1.f, baseHeight / (r * 1.6f), 1.f}),
      Color(s.secondary));
  struct Shard {
    glm::vec3 at;
    glm::vec3 tilt;  // Euler degrees
    float length, radius;
  };
  const Shard shards[] = {
      {{0.f, 0.f, 0.f}, {0.f, 0.f, 0.f}, h * 0.95f, r * 0.26f},
      {{r * 0.35f, 0.f, r * 0.15f}, {10.f, 40.f, -28.f}, h * 0.7f, r * 0.2f},
      {{-r * 0.3f, 0.f, r * 0.25f}, {25.f, 10.f, 25.f}, h * 0.6f, r * 0.18f},
      {{0.05f, 0.f, -r * 0.38f}, {-30.f, 20.f, 5.f}, h * 0.55f, r * 0.17f},
      {{-r * 0.4f, 0.f, -r * 0.2f}, {-12.f, 0.f, 35.f}, h * 0.45f, r * 0.15f},
  };
  const int count = left > 0.9f ? 5 : left > 0.6f ? 3 : left > 0.3f ? 2 : 0;
  for (int i = 0; i < count; ++i) {
    const Shard& shard = shards[i];
    // A cone's base sits at −length/2; lift it so the shard grows out of the base rock.
    const glm::mat4 place = MeshBuilder::Trs({shard.at.x, baseHeight * 0.6f, shard.at.z}, shard.tilt) *
                            MeshBuilder::Trs({0.f, shard.length * 0.5f, 0.f}, {0.f, 45.f, 0.f});
    MeshBuilder::Append(mesh, MeshBuilder::Cone(shard.radius, shard.length, f.crystalSides), place,
                        Color(s.primary, 1.f + 0.08f * static_cast<float>(i % 2)));
  }
  if (count == 0) {  // broken stubs of shards on the bare base
    MeshBuilder::Append(mesh, MeshBuilder::Cone(r * 0.2f, h * 0.2f, f.crystalSides),
                        MeshBuilder::Trs({r * 0.1f, baseHeight + h * 0.05f, 0.f}, {0.f, 45.f, 15.f}),
                        Color(s.primary, 0.9f));
  }
}

// Blocky: a low mound topped with stacked gold bars and round nuggets; bars go first.
void VeinModels::Gold(engine::Mesh& mesh, const VeinTemplate& s, float left, const Facets& f) {
  const float r = s.size * 0.5f;
  const float h = s.height;
  const float moundHeight = h * 0.25f;
  MeshBuilder::Append(mesh, RoundStone(f, r * 0.85f),
                      MeshBuilder::Trs({0.f, moundHeight * 0.4f, 0.f}, {0.f, 0.f, 0.f},
                                       {1.f, moundHeight / (r * 1.7f) * 1.6f, 1.f}),
                      Color(s.secondary));
  const glm::vec3 bar{r * 0.75f, h * 0.22f, r * 0.38f};
  const float top = moundHeight * 0.75f;
  struct Block {
    glm::vec3 at;
    float yaw;
  };
  const Block bars[] = {
      {{0.f, top + bar.y * 0.5f, -bar.z * 0.55f}, 0.f},
      {{0.f, top + bar.y * 0.5f, bar.z * 0.55f}, 0.f},
      {{0.f, top + bar.y * 1.5f, 0.f}, 90.f},
      {{0.f, top + bar.y * 2.5f, 0.f}, 0.f},
  };
  const int count = left > 0.9f ? 4 : left > 0.6f ? 3 : left > 0.4f ? 2 : 0;
  for (int i = 0; i < count; ++i) {
    if (!f.barsApart && i < 2) {  // the bottom pair as one block
      if (i == 0)
        MeshBuilder::Append(mesh, MeshBuilder::Box({bar.x, bar.y, bar.z * 2.1f}),
                            MeshBuilder::Trs({0.f, bars[0].at.y, 0.f}), Color(s.primary));
      continue;
    }
    MeshBuilder::Append(mesh, MeshBuilder::Box(bar), MeshBuilder::Trs(bars[i].at, {0.f, bars[i].yaw, 0.f}),
                        Color(s.primary, 1.f - 0.06f * static_cast<float>(i % 2)));
  }
  const int nuggets = count == 0 ? 3 : f.nuggets ? 2 : 0;
  for (int i = 0; i < nuggets; ++i) {
    const float angle = 2.1f * static_cast<float>(i) + 0.4f;
    const float radius = r * (count == 0 ? 0.2f : 0.16f);
    MeshBuilder::Append(
        mesh, RoundStone(f, radius),
        MeshBuilder::Trs({std::cos(angle) * r * 0.62f, top + radius * 0.5f, std::sin(angle) * r * 0.62f}),
        Color(s.primary, 1.12f));
  }
}

}  // namespace game
