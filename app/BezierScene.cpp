/*
 * Puts together a scene of two tracks, each with a road, a cart, a heap of rocks and a stock of
 * hidden parts, and leaves the movement to a driver component. The tracks are built first, because
 * the part mover, the driver and the lanes take pointers to them or their splines. Each lane wraps
 * its spline in two functions, length and sample by distance, so the driver can treat two
 * different spline classes alike. These pointers own nothing: the objects belong to the scene and
 * must outlast their use by the driver.
 */
#include "app/BezierScene.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "app/BezierSceneDriver.h"
#include "game/collection/ResourcePartsBehaviour.h"
#include "game/collection/ShakeBehaviour.h"
#include "game/playfield/GridSystem.h"
#include "game/playfield/RailTileModel.h"
#include "game/playfield/TileTrack.h"
#include "game/playfield/Track.h"
#include "platform/app/CommandLine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/spline/BezierPathComponent.h"
#include "platform/spline/BezierRoadMesh.h"
#include "platform/spline/BezierSpline.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace app {
namespace {

using engine::MeshBuilder;

constexpr int kGridCells = 21;             // room for the TileTrack to grow to extents of 6 and more
constexpr float kTileSize = 1.f;
constexpr glm::vec3 kTrackAt{0.f, 0.f, 10.5f};  // the Track stands behind the TileTrack's largest shape
constexpr int kPartsPerLane = 110;
// Must be a square number, since BuildRocks takes its root as the length of a row.
constexpr int kRocksPerLane = 49;          // a 7 x 7 heap in the middle of each track
constexpr float kRockSpacing = 0.55f;
constexpr float kCameraPitch = 58.f;       // degrees down from the horizon
constexpr float kCameraHeight = 27.f;
constexpr glm::vec3 kLookAt{0.f, 0.f, 4.5f};  // between the two tracks
constexpr float kFieldOfView = 50.f;

// Makes a new material on every call; to share one, keep the returned pointer, as BuildRocks does.
std::shared_ptr<engine::Material> Lit(glm::vec4 color) { return std::make_shared<engine::Material>("lit", color); }

std::shared_ptr<engine::Mesh> Shared(engine::Mesh mesh) { return std::make_shared<engine::Mesh>(std::move(mesh)); }

void BuildCameraAndSun(engine::Scene& scene) {
  engine::GameObject* camera = scene.CreateObject("Main Camera");
  auto* lens = camera->AddComponent<engine::Camera>();
  lens->fieldOfView = kFieldOfView;
  // Sets the camera back just far enough that its middle ray, tilted down by the pitch, meets
  // kLookAt: 27 / tan(58°) is about 16.9, which puts the camera at z = 4.5 - 16.9 = -12.4.
  // Changing the height or pitch alone therefore keeps the aim.
  const float back = kCameraHeight / std::tan(glm::radians(kCameraPitch));
  camera->transform().SetPosition(kLookAt + glm::vec3(0.f, kCameraHeight, -back));
  camera->transform().SetEulerAngles(glm::vec3(kCameraPitch, 0.f, 0.f));
  engine::GameObject* sun = scene.CreateObject("Sun");
  sun->AddComponent<engine::Light>();
  sun->transform().SetEulerAngles(glm::vec3(50.f, -35.f, 0.f));
}

void BuildGround(engine::Scene& scene) {
  engine::GameObject* ground = scene.CreateObject("Ground");
  ground->AddComponent<engine::MeshRenderer>(Shared(MeshBuilder::Plane(80.f, 80.f)),
                                             std::make_shared<engine::Material>("ground"), false);
  ground->transform().SetPosition(kLookAt);
}

// The road of either builder, drawn like the game's, on an object of its own at the origin: the
// band is built in world space.
template <class Source>
engine::BezierRoadMesh* AddRoad(engine::Scene& scene, Source* source) {
  engine::GameObject* object = scene.CreateObject("Road");
  // Source is a BezierPathComponent for the TileTrack and a BezierSpline for the Track, which is
  // why this is a template.
  auto* road = object->AddComponent<engine::BezierRoadMesh>(source);
  object->AddComponent<engine::MeshRenderer>(road->mesh(), Lit(glm::vec4(1.f)), false);
  return road;
}

game::TileTrack* BuildTileTrack(engine::Scene& scene) {
  auto* grid = scene.CreateObject("GridSystem")->AddComponent<game::GridSystem>(kGridCells, kGridCells, kTileSize, true);
  engine::GameObject* object = scene.CreateObject("TileTrack");
  auto* path = object->AddComponent<engine::BezierPathComponent>();
  auto* track = object->AddComponent<game::TileTrack>();
  track->gridSystem = grid;
  track->SetPathComponent(path);
  track->roadMeshCreator = AddRoad(scene, path);
  // The road runs a cell outside the extents, so the rail tiles of the top row lie just inside it.
  track->offsetToResources = glm::vec2(-kTileSize);
  track->sizeChangeTime = 0.4f;  // settles well inside the second between two growths
  for (int i = 0; i < game::TileTrack::kWaypointCount; ++i)
    track->waypoints.push_back(&scene.CreateObject("Waypoint" + std::to_string(i), &object->transform())->transform());

  // Mesh and material are made once, outside the template function. It captures the shared
  // pointers, so every tile uses the same two and they live as long as the template does.
  auto railMesh = Shared(game::RailTileModel::Build(kTileSize));
  auto railMaterial = Lit(glm::vec4(1.f));
  track->railTileTemplate = "Rail Tile";
  // Registered under the very name the track was given, so the two cannot drift apart.
  scene.RegisterTemplate(track->railTileTemplate, [railMesh, railMaterial](engine::Scene& s) {
    engine::GameObject* tile = s.CreateObject("Rail Tile");
    tile->AddComponent<engine::MeshRenderer>(railMesh, railMaterial, true);
    return tile;
  });
  return track;
}

game::Track* BuildTrack(engine::Scene& scene) {
  engine::GameObject* object = scene.CreateObject("Track");
  // The waypoints below are made as children of this object, so they are placed relative to
  // kTrackAt.
  object->transform().SetPosition(kTrackAt);
  object->SetActive(false);  // switched on once set up, so its creation sees the settings
  auto* bezier = object->AddComponent<engine::BezierSpline>();
  auto* track = object->AddComponent<game::Track>();
  track->width = glm::vec2(5.f, 5.f);
  track->height = glm::vec2(2.5f, 2.5f);
  track->edgeRound = 1.2f;
  track->SetBezier(bezier);
  for (int i = 0; i < game::Track::kWaypointCount; ++i)
    track->waypoints.push_back(&scene.CreateObject("Waypoint" + std::to_string(i), &object->transform())->transform());
  object->SetActive(true);
  AddRoad(scene, bezier);
  return track;
}

// A little engine, its nose along +Z.
engine::GameObject* BuildCart(engine::Scene& scene, glm::vec4 color) {
  // Body, cab and chimney go into one mesh with their colours baked in, so a cart is a single
  // object with a single transform to move. Only the body takes the given colour. The material
  // stays white so that it does not tint the parts.
  engine::Mesh mesh;
  MeshBuilder::Append(mesh, MeshBuilder::RoundedBox({0.55f, 0.35f, 0.8f}, 0.08f), MeshBuilder::Trs({0.f, 0.25f, 0.f}), color);
  MeshBuilder::Append(mesh, MeshBuilder::Box({0.45f, 0.3f, 0.3f}), MeshBuilder::Trs({0.f, 0.55f, -0.2f}),
                      glm::vec4(0.95f, 0.95f, 0.9f, 1.f));
  MeshBuilder::Append(mesh, MeshBuilder::Cylinder(0.08f, 0.3f, 6), MeshBuilder::Trs({0.f, 0.55f, 0.25f}),
                      glm::vec4(0.2f, 0.2f, 0.22f, 1.f));
  mesh.Touch();
  engine::GameObject* cart = scene.CreateObject("Cart");
  cart->AddComponent<engine::MeshRenderer>(Shared(std::move(mesh)), Lit(glm::vec4(1.f)), true);
  return cart;
}

std::vector<engine::Transform*> BuildRocks(engine::Scene& scene, glm::vec3 centre) {
  const auto mesh = Shared(MeshBuilder::Sphere(0.26f, 0, glm::vec4(1.f)));
  const auto material = Lit(glm::vec4(0.58f, 0.56f, 0.54f, 1.f));
  std::vector<engine::Transform*> rocks;
  // Rounds the root instead of cutting it off, so a result just under 7 would still give 7. With
  // 50 rocks the side would stay 7 and the last rock would start an eighth row, off centre.
  const int side = static_cast<int>(std::lround(std::sqrt(static_cast<float>(kRocksPerLane))));
  for (int i = 0; i < kRocksPerLane; ++i) {
    // Column from the remainder, row from the quotient, both shifted so the heap is centred. With
    // a side of 7, column 0 lies at (0 - 3) * 0.55 = -1.65 and column 6 at +1.65.
    const float x = (static_cast<float>(i % side) - (side - 1) * 0.5f) * kRockSpacing;
    const float z = (static_cast<float>(i / side) - (side - 1) * 0.5f) * kRockSpacing;
    engine::GameObject* rock = scene.CreateObject("Rock");
    rock->AddComponent<engine::MeshRenderer>(mesh, material, true);
    rock->transform().SetPosition(centre + glm::vec3(x, 0.18f, z));
    // A fixed turn per index makes the heap look uneven yet the same on every run: rock 1 turns 37
    // degrees, rock 10 turns 370 % 360 = 10. As 37 and 360 share no factor, no two of the 49 rocks
    // get the same angle.
    rock->transform().SetEulerAngles(glm::vec3(0.f, static_cast<float>(i * 37 % 360), 0.f));
    rocks.push_back(&rock->transform());
  }
  return rocks;
}

// The parts of one lane, hidden until thrown: logs, stones, ore and coins in turn.
std::vector<BezierSceneDriver::Part> BuildParts(engine::Scene& scene) {
  struct Look {
    game::ResourceType type;
    std::shared_ptr<engine::Mesh> mesh;
    std::shared_ptr<engine::Material> material;
  };
  // One mesh and one material per kind, shared by the parts of this lane; the other lane's call
  // makes its own set.
  const Look looks[] = {
      {game::ResourceType::Wood, Shared(MeshBuilder::Box({0.36f, 0.16f, 0.16f})), Lit({0.62f, 0.40f, 0.22f, 1.f})},
      {game::ResourceType::Rock, Shared(MeshBuilder::Sphere(0.13f, 0)), Lit({0.70f, 0.70f, 0.74f, 1.f})},
      {game::ResourceType::Ore, Shared(MeshBuilder::Box({0.2f, 0.2f, 0.2f})), Lit({0.35f, 0.55f, 0.85f, 1.f})},
      {game::ResourceType::Gold, Shared(MeshBuilder::Cylinder(0.13f, 0.05f, 8)), Lit({1.f, 0.80f, 0.20f, 1.f})},
  };
  std::vector<BezierSceneDriver::Part> parts;
  for (int i = 0; i < kPartsPerLane; ++i) {
    // The 4 must match the number of looks. Of 110 parts, 28 each are wood and rock, 27 each ore
    // and gold.
    const Look& look = looks[i % 4];
    engine::GameObject* object = scene.CreateObject("Part");
    object->AddComponent<engine::MeshRenderer>(look.mesh, look.material, false);
    object->SetActive(false);
    // The state is left at its default, Waiting, in which `due` means the time of the next throw.
    BezierSceneDriver::Part part;
    part.transform = &object->transform();
    part.type = look.type;
    // Runs from 0 to 0.96 seconds and then repeats: part 30 gets (30 % 25) * 0.04 = 0.2, the same
    // as part 5.
    part.due = static_cast<float>(i % 25) * 0.04f;  // the first throws come in a stream, not all at once
    parts.push_back(part);
  }
  return parts;
}

}  // namespace

void BuildBezierScene(engine::Scene& scene, const engine::Options& options) {
  BuildCameraAndSun(scene);
  BuildGround(scene);
  game::TileTrack* tileTrack = BuildTileTrack(scene);
  game::Track* track = BuildTrack(scene);

  engine::GameObject* services = scene.CreateObject("Part Movers");
  auto* parts = services->AddComponent<game::ResourcePartsBehaviour>();
  parts->track = tileTrack;
  parts->debugLog = options.debug;
  // One mover and one shaker serve both lanes, hence the factor 2: room for 220 parts and 98
  // rocks. A third lane would need both factors raised.
  parts->Reserve(2 * kPartsPerLane);
  auto* shaker = services->AddComponent<game::ShakeBehaviour>();
  shaker->Reserve(2 * kRocksPerLane);

  auto* driver = scene.CreateObject("Bezier Scene")->AddComponent<BezierSceneDriver>();
  driver->tileTrack = tileTrack;
  driver->parts = parts;
  driver->shaker = shaker;
  // The callback holds a plain pointer to the driver, so it must not be called once the driver is
  // gone.
  parts->inventory = [driver](game::ResourceType type, int amount) { driver->CountTaken(type, amount); };

  BezierSceneDriver::Lane tileLane;
  engine::BezierPathComponent* path = tileTrack->pathComponent();
  // Asks the path anew on each call instead of storing the length here. The TileTrack grows while
  // the scene runs, and a stored number would go on describing the old road.
  tileLane.length = [path] { return path->path().length(); };
  tileLane.sample = [path](double d) { return path->path().SampleAtDistance(d); };
  tileLane.cart = &BuildCart(scene, glm::vec4(0.85f, 0.2f, 0.18f, 1.f))->transform();
  // The TileTrack's object is never moved from the origin here, so its heap is centred there; the
  // other lane's heap uses kTrackAt for the same reason.
  tileLane.rocks = BuildRocks(scene, glm::vec3(0.f));
  tileLane.parts = BuildParts(scene);
  // The order of these pushes sets the lane indices: 0 for the TileTrack, 1 for the Track. The
  // lane is moved from, so it must be complete before this.
  driver->lanes.push_back(std::move(tileLane));

  BezierSceneDriver::Lane trackLane;
  // The spline that BuildTrack handed over with SetBezier, and the same one its road is drawn
  // from.
  engine::BezierSpline* bezier = track->Bezier();
  trackLane.length = [bezier] { return bezier->length(); };
  trackLane.sample = [bezier](double d) { return bezier->SampleAtDistance(d); };
  trackLane.cart = &BuildCart(scene, glm::vec4(0.2f, 0.45f, 0.85f, 1.f))->transform();
  trackLane.rocks = BuildRocks(scene, kTrackAt);
  trackLane.parts = BuildParts(scene);
  driver->lanes.push_back(std::move(trackLane));

  engine::GameObject* canvas = engine::UiFactory::CreateCanvas(scene, "Bezier Canvas");
  driver->caption = engine::UiFactory::CreateText(scene, canvas->transform(), "Caption", "", 34.f);
  // Hangs from the middle of the top edge, 60 units down.
  engine::UiFactory::RectOf(*driver->caption).Place({0.5f, 1.f}, {0.f, -60.f}, {1000.f, 60.f});

  // Left until the end, when the track has its grid, path, waypoints and registered tile template.
  tileTrack->SetUpRailsTiles();  // a rail tile on every cell of the top row
}

}  // namespace app
