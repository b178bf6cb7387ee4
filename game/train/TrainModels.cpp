#include "game/train/TrainModels.h"

#include <utility>

#include "platform/render/MeshBuilder.h"

namespace game {

namespace {

using engine::MeshBuilder;

constexpr glm::vec4 kRed{0.82f, 0.16f, 0.12f, 1.f};
constexpr glm::vec4 kDarkRed{0.55f, 0.1f, 0.08f, 1.f};
constexpr glm::vec4 kIron{0.18f, 0.19f, 0.22f, 1.f};
constexpr glm::vec4 kBrass{0.95f, 0.72f, 0.2f, 1.f};
constexpr glm::vec4 kCream{0.96f, 0.9f, 0.76f, 1.f};
constexpr glm::vec4 kWindow{0.35f, 0.62f, 0.85f, 1.f};
constexpr glm::vec4 kTeal{0.12f, 0.55f, 0.55f, 1.f};
constexpr glm::vec4 kLamp{1.f, 0.2f, 0.1f, 1.f};
constexpr float kDeck = TrainModels::kWheelRadius * 2.f;  // height of the chassis' top

// Cylinders are built standing along Y, so a quarter turn about X or Z lays them down.
glm::mat4 Lying(glm::vec3 at) { return MeshBuilder::Trs(at, {90.f, 0.f, 0.f}); }  // a cylinder along Z
glm::mat4 Axle(glm::vec3 at) { return MeshBuilder::Trs(at, {0.f, 0.f, 90.f}); }   // a cylinder along X

// How finely a car is built.
struct Facets {
  int roundSides;    // the boiler: round enough from above, still low-poly
  int wheelSides;
  int smallSides;    // the funnel
  int thinSides;     // the lamp's post
  int subdivisions;  // of the dome and the lamp
  bool rounded;      // the cab's roof
  bool details;      // the headlamp; the couplers apart (else one bar through the frame)
  float undersideCos;
};
constexpr Facets kFull{10, 8, 8, 6, 1, true, true, 0.99f};
constexpr Facets kLow{6, 4, 5, 4, 0, false, false, 0.9f};
const Facets& FacetsOf(TrainModels::Detail detail) { return detail == TrainModels::Detail::Full ? kFull : kLow; }

void Chassis(engine::Mesh& mesh, float length, int axles, const Facets& f) {
  MeshBuilder::Append(mesh, MeshBuilder::Box({TrainModels::kGauge, 0.1f, length}), MeshBuilder::Trs({0.f, kDeck - 0.05f, 0.f}),
                      kIron);
  for (int i = 0; i < axles; ++i) {
    const float z = axles == 1 ? 0.f : -length * 0.35f + length * 0.7f * static_cast<float>(i) / static_cast<float>(axles - 1);
    for (float side : {-1.f, 1.f})
      MeshBuilder::Append(mesh, MeshBuilder::Cylinder(TrainModels::kWheelRadius, 0.08f, f.wheelSides),
                          Axle({side * (TrainModels::kGauge * 0.5f - 0.02f), TrainModels::kWheelRadius, z}), kIron);
  }
  if (!f.details) {
    MeshBuilder::Append(mesh, MeshBuilder::Box({0.12f, 0.08f, length + 0.28f}), MeshBuilder::Trs({0.f, kDeck - 0.08f, 0.f}), kIron);
    return;
  }
  for (float end : {-1.f, 1.f})  // couplers
    MeshBuilder::Append(mesh, MeshBuilder::Box({0.12f, 0.08f, 0.16f}), MeshBuilder::Trs({0.f, kDeck - 0.08f, end * (length * 0.5f + 0.06f)}),
                        kIron);
}

// Faces nobody sees from above go (which marks the mesh changed).
engine::Mesh Finish(engine::Mesh mesh, const Facets& f) {
  MeshBuilder::RemoveUndersides(mesh, f.undersideCos);
  return mesh;
}

}  // namespace

engine::Mesh TrainModels::Engine(Detail detail) {
  const Facets& f = FacetsOf(detail);
  engine::Mesh mesh;
  const float length = 1.5f;
  Chassis(mesh, length, 3, f);
  // Boiler along the front two thirds, with brass bands and a dark smokebox face.
  const float boilerR = 0.3f, boilerY = kDeck + boilerR;
  MeshBuilder::Append(mesh, MeshBuilder::Cylinder(boilerR, 0.95f, f.roundSides), Lying({0.f, boilerY, 0.22f}), kRed);
  MeshBuilder::Append(mesh, MeshBuilder::Cylinder(boilerR * 1.02f, 0.05f, f.roundSides), Lying({0.f, boilerY, 0.05f}), kBrass);
  MeshBuilder::Append(mesh, MeshBuilder::Cylinder(boilerR * 1.02f, 0.05f, f.roundSides), Lying({0.f, boilerY, 0.45f}), kBrass);
  MeshBuilder::Append(mesh, MeshBuilder::Cylinder(boilerR * 0.9f, 0.06f, f.roundSides), Lying({0.f, boilerY, 0.71f}), kIron);
  if (f.details)
    MeshBuilder::Append(mesh, MeshBuilder::Sphere(0.07f, 0), MeshBuilder::Trs({0.f, boilerY + 0.08f, 0.75f}), kBrass);  // headlamp
  // Funnel and dome on top of the boiler.
  MeshBuilder::Append(mesh, MeshBuilder::Cylinder(0.09f, 0.32f, f.smallSides), MeshBuilder::Trs({0.f, boilerY + boilerR + 0.12f, 0.52f}), kIron);
  MeshBuilder::Append(mesh, MeshBuilder::Cone(0.16f, 0.14f, f.smallSides), MeshBuilder::Trs({0.f, boilerY + boilerR + 0.3f, 0.52f}, {180.f, 0.f, 0.f}),
                      kIron);
  MeshBuilder::Append(mesh, MeshBuilder::Sphere(0.12f, f.subdivisions), MeshBuilder::Trs({0.f, boilerY + boilerR, 0.15f}), kBrass);
  // Cab at the back: walls, windows and a cream roof that overhangs.
  MeshBuilder::Append(mesh, MeshBuilder::Box({0.82f, 0.62f, 0.5f}), MeshBuilder::Trs({0.f, kDeck + 0.31f, -0.48f}), kDarkRed);
  for (float side : {-1.f, 1.f})
    MeshBuilder::Append(mesh, MeshBuilder::Box({0.02f, 0.2f, 0.26f}), MeshBuilder::Trs({side * 0.415f, kDeck + 0.42f, -0.48f}), kWindow);
  MeshBuilder::Append(mesh, MeshBuilder::Box({0.3f, 0.2f, 0.02f}), MeshBuilder::Trs({0.f, kDeck + 0.42f, -0.225f}), kWindow);
  const glm::vec3 roof{0.96f, 0.08f, 0.64f};
  MeshBuilder::Append(mesh, f.rounded ? MeshBuilder::RoundedBox(roof, 0.03f) : MeshBuilder::Box(roof),
                      MeshBuilder::Trs({0.f, kDeck + 0.66f, -0.48f}), kCream);
  // Cowcatcher: a wedge of two slanted plates at the front.
  for (float side : {-1.f, 1.f})
    MeshBuilder::Append(mesh, MeshBuilder::Box({0.46f, 0.16f, 0.04f}),
                        MeshBuilder::Trs({side * 0.2f, 0.14f, length * 0.5f + 0.08f}, {0.f, side * 35.f, 0.f}), kBrass);
  return Finish(std::move(mesh), f);
}

engine::Mesh TrainModels::HoldCar(Detail detail) {
  const Facets& f = FacetsOf(detail);
  engine::Mesh mesh;
  const float length = 1.15f, width = 0.86f, wall = 0.06f, height = 0.42f;
  Chassis(mesh, length, 2, f);
  const float floorY = kDeck + 0.03f;
  MeshBuilder::Append(mesh, MeshBuilder::Box({width, 0.06f, length}), MeshBuilder::Trs({0.f, floorY, 0.f}), kTeal);
  for (float side : {-1.f, 1.f}) {
    MeshBuilder::Append(mesh, MeshBuilder::Box({wall, height, length}),
                        MeshBuilder::Trs({side * (width - wall) * 0.5f, floorY + height * 0.5f, 0.f}), kTeal);
    MeshBuilder::Append(mesh, MeshBuilder::Box({width, height, wall}),
                        MeshBuilder::Trs({0.f, floorY + height * 0.5f, side * (length - wall) * 0.5f}), kTeal);
    // Brass rim along the top of the long walls, so the open top reads from above.
    MeshBuilder::Append(mesh, MeshBuilder::Box({wall * 1.4f, 0.04f, length + 0.02f}),
                        MeshBuilder::Trs({side * (width - wall) * 0.5f, floorY + height + 0.02f, 0.f}), kBrass);
  }
  return Finish(std::move(mesh), f);
}

engine::Mesh TrainModels::EndMarker(Detail detail) {
  const Facets& f = FacetsOf(detail);
  engine::Mesh mesh;
  const float length = 0.5f;
  Chassis(mesh, length, 1, f);
  MeshBuilder::Append(mesh, MeshBuilder::Box({0.7f, 0.22f, 0.12f}), MeshBuilder::Trs({0.f, kDeck + 0.11f, -0.16f}), kCream);
  MeshBuilder::Append(mesh, MeshBuilder::Cylinder(0.04f, 0.36f, f.thinSides), MeshBuilder::Trs({0.f, kDeck + 0.3f, -0.16f}), kIron);
  MeshBuilder::Append(mesh, MeshBuilder::Sphere(0.09f, f.subdivisions), MeshBuilder::Trs({0.f, kDeck + 0.52f, -0.16f}), kLamp);
  return Finish(std::move(mesh), f);
}

}  // namespace game
