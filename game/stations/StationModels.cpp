#include "game/stations/StationModels.h"

#include <cmath>

#include <glm/trigonometric.hpp>

#include "platform/render/MeshBuilder.h"

namespace game {

namespace {

using engine::MeshBuilder;

constexpr glm::vec4 kBrick{0.78f, 0.36f, 0.22f, 1.f};
constexpr glm::vec4 kBrickDark{0.56f, 0.24f, 0.15f, 1.f};
constexpr glm::vec4 kCream{0.95f, 0.9f, 0.78f, 1.f};
constexpr glm::vec4 kSteel{0.42f, 0.46f, 0.52f, 1.f};
constexpr glm::vec4 kSteelDark{0.22f, 0.24f, 0.28f, 1.f};
constexpr glm::vec4 kHazard{0.98f, 0.78f, 0.15f, 1.f};
constexpr glm::vec4 kWood{0.62f, 0.43f, 0.26f, 1.f};
constexpr glm::vec4 kWoodDark{0.43f, 0.29f, 0.17f, 1.f};
constexpr glm::vec4 kWindow{0.38f, 0.64f, 0.86f, 1.f};
constexpr glm::vec4 kTeal{0.14f, 0.58f, 0.56f, 1.f};
constexpr glm::vec4 kBlue{0.2f, 0.42f, 0.82f, 1.f};
constexpr glm::vec4 kGreen{0.3f, 0.7f, 0.32f, 1.f};
constexpr glm::vec4 kPurple{0.58f, 0.35f, 0.78f, 1.f};
constexpr glm::vec4 kWhite{0.97f, 0.97f, 0.97f, 1.f};
constexpr glm::vec4 kRed{0.86f, 0.2f, 0.16f, 1.f};
constexpr glm::vec4 kBarFrame{0.12f, 0.1f, 0.09f, 1.f};

void Add(engine::Mesh& mesh, const engine::Mesh& part, glm::vec3 at, glm::vec4 color, glm::vec3 euler = glm::vec3(0.f)) {
  MeshBuilder::Append(mesh, part, MeshBuilder::Trs(at, euler), color);
}

void Box(engine::Mesh& mesh, glm::vec3 size, glm::vec3 at, glm::vec4 color, glm::vec3 euler = glm::vec3(0.f)) {
  Add(mesh, MeshBuilder::Box(size), at, color, euler);
}

// A pitched roof along Z over a footprint of `width` (X) by `depth` (Z), its eaves at `base`.
void Roof(engine::Mesh& mesh, float width, float depth, float base, float rise, glm::vec4 color) {
  const float slope = std::sqrt(width * width * 0.25f + rise * rise);
  const float angle = glm::degrees(std::atan2(rise, width * 0.5f));
  for (float side : {-1.f, 1.f})
    Box(mesh, {slope + 0.1f, 0.06f, depth + 0.2f}, {side * width * 0.25f, base + rise * 0.5f, 0.f}, color,
        {0.f, 0.f, side * angle * -1.f});
}

// A cog of `teeth` boxes around a short cylinder, standing upright facing −X.
void Gear(engine::Mesh& mesh, glm::vec3 at, float radius, int teeth, glm::vec4 color) {
  Add(mesh, MeshBuilder::Cylinder(radius, 0.12f, 10), at, color, {0.f, 0.f, 90.f});
  for (int i = 0; i < teeth; ++i) {
    const float a = 360.f * static_cast<float>(i) / static_cast<float>(teeth);
    const float r = glm::radians(a);
    Box(mesh, {0.12f, radius * 0.35f, radius * 0.35f},
        at + glm::vec3(0.f, std::cos(r) * radius, std::sin(r) * radius), color, {a, 0.f, 0.f});
  }
  Add(mesh, MeshBuilder::Cylinder(radius * 0.3f, 0.16f, 8), at, kSteelDark, {0.f, 0.f, 90.f});
}

}  // namespace

// A brick mill: walls, corner pillars, a wide door and two windows on the front, a steel band
// under the roof line where the hopper sits.
engine::Mesh StationModels::MillBody() {
  engine::Mesh mesh;
  const float w = 1.9f, d = 1.7f, h = kMillHeight;
  Box(mesh, {w, h, d}, {0.f, h * 0.5f, 0.f}, kBrick);
  for (float x : {-1.f, 1.f})
    for (float z : {-1.f, 1.f}) Box(mesh, {0.16f, h + 0.02f, 0.16f}, {x * w * 0.5f, h * 0.5f, z * d * 0.5f}, kBrickDark);
  Box(mesh, {0.04f, 0.7f, 0.7f}, {-w * 0.5f - 0.02f, 0.35f, 0.f}, kWoodDark);             // the door
  Box(mesh, {0.05f, 0.08f, 0.8f}, {-w * 0.5f - 0.03f, 0.74f, 0.f}, kCream);                // its lintel
  for (float z : {-0.58f, 0.58f}) Box(mesh, {0.04f, 0.3f, 0.26f}, {-w * 0.5f - 0.02f, 0.85f, z}, kWindow);
  Box(mesh, {w + 0.1f, 0.12f, d + 0.1f}, {0.f, h - 0.06f, 0.f}, kSteelDark);
  // A chute from the hopper down the side, so the body reads as a machine.
  Box(mesh, {0.3f, 0.9f, 0.3f}, {w * 0.5f + 0.12f, h * 0.55f, -d * 0.25f}, kSteel);
  return mesh;
}

// The open hopper on the roof: four steel walls with a hazard rim around the grinder's 1.6 by 1.2
// slots, on a funnel that narrows into the roof.
engine::Mesh StationModels::MillHopper() {
  engine::Mesh mesh;
  const float w = 1.84f, d = 1.44f, wall = kHopperWall, t = 0.08f;
  const float base = kHopperFloor - StationModels::kMillHeight;  // the hopper's object stands on the roof
  Box(mesh, {w, 0.04f, d}, {0.f, base, 0.f}, kSteelDark);
  for (float x : {-1.f, 1.f}) Box(mesh, {t, wall, d + t}, {x * w * 0.5f, base + wall * 0.5f, 0.f}, kSteel);
  for (float z : {-1.f, 1.f}) Box(mesh, {w + t, wall, t}, {0.f, base + wall * 0.5f, z * d * 0.5f}, kSteel);
  for (float x : {-1.f, 1.f}) Box(mesh, {t + 0.03f, 0.07f, d + t + 0.03f}, {x * w * 0.5f, base + wall, 0.f}, kHazard);
  for (float z : {-1.f, 1.f}) Box(mesh, {w + t + 0.03f, 0.07f, t + 0.03f}, {0.f, base + wall, z * d * 0.5f}, kHazard);
  return mesh;
}

// The workshop: a cream hall with a blue pitched roof, a big gear on the front gable and a
// wrench laid over the door.
engine::Mesh StationModels::Workshop() {
  engine::Mesh mesh;
  const float w = 1.6f, d = 1.8f, h = 1.0f;
  Box(mesh, {w, h, d}, {0.f, h * 0.5f, 0.f}, kCream);
  Box(mesh, {0.04f, 0.62f, 0.9f}, {-w * 0.5f - 0.02f, 0.31f, 0.f}, kSteelDark);  // the wide door
  for (float z : {-0.7f, 0.7f}) Box(mesh, {0.04f, 0.28f, 0.24f}, {-w * 0.5f - 0.02f, 0.65f, z}, kWindow);
  Roof(mesh, w + 0.2f, d, h, 0.55f, kBlue);
  Gear(mesh, {-0.25f, h + 0.95f, 0.f}, 0.42f, 8, kHazard);
  // The wrench over the door: a handle and an open jaw.
  Box(mesh, {0.05f, 0.1f, 0.8f}, {-w * 0.5f - 0.05f, 0.78f, 0.f}, kSteel);
  Box(mesh, {0.05f, 0.26f, 0.1f}, {-w * 0.5f - 0.05f, 0.78f, 0.44f}, kSteel);
  return mesh;
}

// The depot: a wooden deck with a short rail stub, four posts and an open teal pergola over it.
engine::Mesh StationModels::Depot() {
  engine::Mesh mesh;
  const float w = 1.7f, d = 2.3f;
  Box(mesh, {w, kPlatformTop, d}, {0.f, kPlatformTop * 0.5f, 0.f}, kWood);
  for (float x : {-0.3f, 0.3f}) Box(mesh, {0.06f, 0.04f, d - 0.1f}, {x, kPlatformTop + 0.02f, 0.f}, kSteelDark);
  for (float z = -d * 0.5f + 0.2f; z < d * 0.5f; z += 0.35f)
    Box(mesh, {0.8f, 0.03f, 0.12f}, {0.f, kPlatformTop + 0.005f, z}, kWoodDark);
  for (float x : {-1.f, 1.f})
    for (float z : {-1.f, 1.f})
      Box(mesh, {0.1f, kCanopyTop - kPlatformTop, 0.1f}, {x * (w * 0.5f - 0.08f), (kCanopyTop + kPlatformTop) * 0.5f, z * (d * 0.5f - 0.08f)},
          kWoodDark);
  // An open pergola, not a roof: the camera looks down on the wagon growing under it.
  for (float x : {-1.f, 1.f}) Box(mesh, {0.14f, 0.12f, d + 0.2f}, {x * (w * 0.5f - 0.08f), kCanopyTop, 0.f}, kTeal);
  for (float z : {-1.f, 1.f}) Box(mesh, {w + 0.1f, 0.1f, 0.14f}, {0.f, kCanopyTop + 0.08f, z * (d * 0.5f - 0.05f)}, kTeal);
  Box(mesh, {0.5f, 0.06f, d * 0.5f}, {w * 0.5f + 0.1f, kCanopyTop + 0.1f, 0.f}, kHazard);  // the depot's sign board
  return mesh;
}

// A small kiosk with a striped awning toward the track and a sign on its roof: a double chevron
// for speed, a little wagon for the wagon limit, an up arrow over a star for the wagons' level.
engine::Mesh StationModels::Kiosk(Sign sign) {
  engine::Mesh mesh;
  const glm::vec4 color = sign == Sign::Speed ? kRed : sign == Sign::MaxWagons ? kGreen : kPurple;
  const float w = 1.2f, d = 1.3f, h = 0.95f;
  Box(mesh, {w, h, d}, {0.f, h * 0.5f, 0.f}, kCream);
  Box(mesh, {0.05f, 0.36f, d * 0.8f}, {-w * 0.5f - 0.02f, 0.62f, 0.f}, kWindow);  // the counter's window
  Box(mesh, {0.3f, 0.1f, d * 0.85f}, {-w * 0.5f - 0.1f, 0.42f, 0.f}, kWood);      // the counter
  for (int i = 0; i < 4; ++i)
    Box(mesh, {0.45f, 0.05f, d / 4.f}, {-w * 0.5f - 0.12f, h + 0.02f, -d * 0.375f + d * 0.25f * static_cast<float>(i)},
        i % 2 == 0 ? color : kWhite, {0.f, 0.f, 18.f});
  Box(mesh, {w + 0.1f, 0.1f, d + 0.1f}, {0.f, h + 0.05f, 0.f}, color);
  // The roof sign, a board on two posts facing the track.
  for (float z : {-0.35f, 0.35f}) Box(mesh, {0.06f, 0.4f, 0.06f}, {0.1f, h + 0.3f, z}, kSteelDark);
  Box(mesh, {0.08f, 0.62f, 1.05f}, {0.1f, h + 0.72f, 0.f}, kWhite);
  const float sx = 0.03f, sy = h + 0.72f;
  switch (sign) {
    case Sign::Speed:
      for (float z : {-0.16f, 0.12f})
        for (float tilt : {-1.f, 1.f})
          Box(mesh, {0.05f, 0.32f, 0.08f}, {sx, sy + tilt * 0.09f, z + 0.06f}, color, {tilt * -40.f, 0.f, 0.f});
      break;
    case Sign::MaxWagons:
      Box(mesh, {0.05f, 0.2f, 0.5f}, {sx, sy + 0.04f, 0.f}, color);
      for (float z : {-0.15f, 0.15f}) Add(mesh, MeshBuilder::Cylinder(0.07f, 0.06f, 8), {sx, sy - 0.1f, z}, kSteelDark, {0.f, 0.f, 90.f});
      break;
    case Sign::WagonsLevel:
      Box(mesh, {0.05f, 0.3f, 0.1f}, {sx, sy - 0.04f, 0.f}, color);
      for (float tilt : {-1.f, 1.f}) Box(mesh, {0.05f, 0.22f, 0.08f}, {sx, sy + 0.12f, tilt * 0.07f}, color, {tilt * 45.f, 0.f, 0.f});
      break;
  }
  return mesh;
}

// A fenced plot of bare earth with a "for sale" board on a post toward the track.
engine::Mesh StationModels::Plot() {
  engine::Mesh mesh;
  const float w = 1.8f, d = 2.1f;
  Box(mesh, {w, 0.05f, d}, {0.f, 0.025f, 0.f}, kWoodDark);
  for (float x : {-1.f, 1.f})
    for (float z = -d * 0.5f; z <= d * 0.5f + 1e-3f; z += d / 4.f)
      Box(mesh, {0.07f, 0.38f, 0.07f}, {x * w * 0.5f, 0.19f, z}, kWood);
  for (float z = -w * 0.5f; z <= w * 0.5f + 1e-3f; z += w / 3.f)
    Box(mesh, {0.07f, 0.38f, 0.07f}, {z, 0.19f, d * 0.5f}, kWood);
  for (float x : {-1.f, 1.f}) Box(mesh, {0.04f, 0.06f, d}, {x * w * 0.5f, 0.3f, 0.f}, kWood);
  Box(mesh, {w, 0.06f, 0.04f}, {0.f, 0.3f, d * 0.5f}, kWood);
  Box(mesh, {0.08f, 1.0f, 0.08f}, {-w * 0.5f + 0.2f, 0.5f, -0.5f}, kWoodDark);
  Box(mesh, {0.06f, 0.5f, 0.8f}, {-w * 0.5f + 0.16f, 1.0f, -0.5f}, kWhite);
  Box(mesh, {0.03f, 0.12f, 0.6f}, {-w * 0.5f + 0.12f, 1.08f, -0.5f}, kRed);
  Box(mesh, {0.03f, 0.06f, 0.45f}, {-w * 0.5f + 0.12f, 0.92f, -0.5f}, kSteelDark);
  return mesh;
}

engine::Mesh StationModels::BarFrame() { return MeshBuilder::Box({0.2f, 0.03f, kBarLength}, kBarFrame); }

engine::Mesh StationModels::BarFill() { return MeshBuilder::Box({0.13f, 0.03f, kBarLength - 0.07f}, kWhite); }

}  // namespace game
