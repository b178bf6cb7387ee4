#include "game/playfield/RailTileModel.h"

#include "platform/render/MeshBuilder.h"

namespace game {

namespace {
using engine::MeshBuilder;

constexpr glm::vec4 kBallast{0.55f, 0.52f, 0.48f, 1.f};  // pale grey gravel, lighter than the road
constexpr glm::vec4 kSleeper{0.45f, 0.30f, 0.18f, 1.f};  // dark oak
constexpr glm::vec4 kRail{0.72f, 0.74f, 0.78f, 1.f};     // bright steel, so the rails read from above
constexpr float kGauge = 0.5f;                           // share of the tile between the rails
}  // namespace

engine::Mesh RailTileModel::Build(float tileSize) {
  engine::Mesh mesh;
  const float s = tileSize;
  const float bedHeight = 0.04f * s, sleeperHeight = 0.04f * s, railHeight = 0.05f * s;
  MeshBuilder::Append(mesh, MeshBuilder::Box({s, bedHeight, s * 0.8f}), MeshBuilder::Trs({0.f, bedHeight / 2, 0.f}),
                      kBallast);
  for (int i = 0; i < kSleepers; ++i) {
    const float x = s * ((static_cast<float>(i) + 0.5f) / kSleepers - 0.5f);
    MeshBuilder::Append(mesh, MeshBuilder::Box({s * 0.14f, sleeperHeight, s * 0.72f}),
                        MeshBuilder::Trs({x, bedHeight + sleeperHeight / 2, 0.f}), kSleeper);
  }
  for (float side : {-1.f, 1.f})
    MeshBuilder::Append(mesh, MeshBuilder::Box({s, railHeight, s * 0.05f}),
                        MeshBuilder::Trs({0.f, bedHeight + sleeperHeight + railHeight / 2, side * s * kGauge / 2}),
                        kRail);
  mesh.Touch();
  return mesh;
}

}  // namespace game
