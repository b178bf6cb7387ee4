/*
 * Assembles the level's playfield in dependency order. The grid system comes first because the
 * track is given a pointer to it; the track then collects its settings, spline, markers and floor
 * expander before Initialize shapes it. The road follows, since it is built on the spline that the
 * track has shaped by then. Debug drawing comes last and is created only when its flag is on.
 */
#include "game/playfield/PlayfieldBuilder.h"

#include <string>

#include "game/playfield/DebugLines.h"
#include "game/playfield/FloorExpander.h"
#include "game/playfield/FloorScenery.h"
#include "game/playfield/GridSystem.h"
#include "game/playfield/PlayfieldDebugDraw.h"
#include "game/playfield/RoadMesh.h"
#include "game/playfield/TeckTrack.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/WorldText.h"
#include "platform/spline/Spline.h"

namespace game {

namespace {
constexpr glm::vec4 kGroundColor{1.f};  // the ground shader colours lawn and earth itself
// Counted per side, so the plate's full size adds it twice and the half extents given to the
// scenery add it once.
constexpr float kFloorMargin = 4.f;     // cells of floor beyond the grid, so the edge stays off screen
constexpr float kLabelSize = 0.4f;      // world height of a debug label: "-1" fits in a one-unit cell
// Same order as the track's sidePoints: index 0 is the top, 3 the left. A larger kSideCount
// without a new name here would leave a null pointer in the array.
const char* const kSideNames[TeckTrack::kSideCount] = {"SideTop", "SideRight", "SideBottom", "SideLeft"};

// The plate is centred on its object's origin: a width of 48 puts corners at -24 and 24. The
// corners run round the rim, so both triangles share the diagonal from 0 to 2.
std::shared_ptr<engine::Mesh> FloorPlate(float width, float depth) {
  auto mesh = std::make_shared<engine::Mesh>();
  const float x = width / 2, z = depth / 2;
  for (glm::vec3 corner : {glm::vec3(-x, 0.f, -z), glm::vec3(x, 0.f, -z), glm::vec3(x, 0.f, z), glm::vec3(-x, 0.f, z)})
    mesh->vertices.push_back(engine::Vertex{corner, glm::vec3(0.f, 1.f, 0.f), glm::vec4(1.f)});
  mesh->indices = {0, 2, 1, 0, 3, 2};  // (b - a) x (c - a) points up
  mesh->Touch();
  return mesh;
}
}  // namespace

// Settings are used as given, with no range checks here; PlayfieldSettings::Read is what makes the
// grid, start track and corners fit each other.
Playfield BuildPlayfield(engine::Scene& scene, const PlayfieldSettings& settings, bool debugDrawing) {
  Playfield playfield;
  if (!scene.HasTemplate(GridSystem::kTextTemplate)) {
    // The lambda captures nothing, so the scene can keep it after this call returns.
    scene.RegisterTemplate(GridSystem::kTextTemplate, [](engine::Scene& s) {
      engine::GameObject* label = s.CreateObject(GridSystem::kTextTemplate);
      label->AddComponent<engine::WorldText>("", kLabelSize);
      return label;
    });
  }
  DebugLines& debugLines = scene.System<DebugLines>();
  debugLines.enabled = debugDrawing || settings.debugLines;

  playfield.gridSystem = scene.CreateObject("GridSystem")
                             ->AddComponent<GridSystem>(settings.gridWidth, settings.gridHeight, settings.tileSize,
                                                          settings.centreCellOnOrigin);

  engine::GameObject* trackObject = scene.CreateObject("Track");
  playfield.spline = trackObject->AddComponent<engine::Spline>();
  TeckTrack* track = trackObject->AddComponent<TeckTrack>();
  playfield.track = track;
  track->gridSystem = playfield.gridSystem;
  track->offsetToResources = settings.offsetToResources;
  track->edgeRound = settings.edgeRound;
  track->sizeChangeTime = settings.sizeChangeTime;
  track->waitToStretch = settings.waitToStretch;
  track->width = settings.startWidth;
  track->height = settings.startHeight;
  track->SetSpline(playfield.spline);
  for (int i = 0; i < TeckTrack::kWaypointCount; ++i)
    track->waypoints.push_back(&scene.CreateObject("Waypoint" + std::to_string(i), &trackObject->transform())->transform());
  // Pushed in the order of kSideNames, so a side's index finds its marker.
  for (const char* name : kSideNames)
    track->sidePoints.push_back(&scene.CreateObject(name, &trackObject->transform())->transform());

  // The expander and the plate's renderer share this one material, so a change made through either
  // shows on the floor.
  playfield.floorMaterial = std::make_shared<engine::Material>("ground", kGroundColor);
  engine::GameObject* floor = scene.CreateObject("Floor");
  playfield.floorExpander = floor->AddComponent<FloorExpander>(track, playfield.floorMaterial,
                                                               settings.floorChangeTime, settings.floorOffset);
  track->SetFloorExpander(playfield.floorExpander);
  // With 40 cells of size 1 the plate is 1 x (40 + 2 x 4) = 48 units wide; the scenery below gets
  // half of that, 20 + 4 = 24.
  playfield.floorMesh = FloorPlate(settings.tileSize * (settings.gridWidth + 2 * kFloorMargin),
                                   settings.tileSize * (settings.gridHeight + 2 * kFloorMargin));
  floor->AddComponent<engine::MeshRenderer>(playfield.floorMesh, playfield.floorMaterial, false);
  FloorScenery::Build(scene, settings.tileSize * (settings.gridWidth * 0.5f + kFloorMargin),
                      settings.tileSize * (settings.gridHeight * 0.5f + kFloorMargin));

  // The start shape, so the road is there before the save is applied; LoadData rebuilds it.
  track->Initialize();

  RoadMesh* road = scene.CreateObject("Road")->AddComponent<RoadMesh>(playfield.spline);
  // The sizes must be set before Rebuild, which makes the road's first mesh.
  road->width = settings.roadWidth;
  road->kerbWidth = settings.kerbWidth;
  road->height = settings.roadHeight;
  road->spacing = settings.roadSpacing;
  road->Rebuild();
  road->gameObject().AddComponent<engine::MeshRenderer>(road->mesh(), std::make_shared<engine::Material>("lit"), false);
  playfield.road = road;

  // Tests the combined flag, not `debugDrawing`, because the settings alone may have turned it on.
  // Otherwise playfield.debugDraw stays null.
  if (debugLines.enabled) {
    engine::GameObject* debug = scene.CreateObject("Debug Drawing");
    playfield.debugDraw = debug->AddComponent<PlayfieldDebugDraw>(&debugLines, playfield.gridSystem);
    debug->AddComponent<engine::MeshRenderer>(playfield.debugDraw->mesh(), std::make_shared<engine::Material>("unlit"),
                                              false);
  }
  return playfield;
}

}  // namespace game
