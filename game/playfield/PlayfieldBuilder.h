#pragma once
// Builds the playfield of a level in one call for the composition root: the grid system, the track
// with its spline, 8 waypoints and 4 side markers, the floor with its ground material and the road
// mesh, wired to each other from the settings, and the debug drawing when it is on. What it made
// is handed back so the root can give the persistence manager, the spawner, the train and the
// renderers their references.

#include <memory>

#include "game/playfield/PlayfieldSettings.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace engine {
class Scene;
class Spline;
}  // namespace engine

namespace game {

class FloorExpander;
class GridSystem;
class PlayfieldDebugDraw;
class RoadMesh;
class TeckTrack;

struct Playfield {
  GridSystem* gridSystem = nullptr;
  TeckTrack* track = nullptr;
  engine::Spline* spline = nullptr;  // on the track's object
  FloorExpander* floorExpander = nullptr;
  RoadMesh* road = nullptr;
  std::shared_ptr<engine::Material> floorMaterial;  // "ground": the lawn inside "_Lawn"
  std::shared_ptr<engine::Mesh> floorMesh;          // a plate under the whole grid, facing up
  PlayfieldDebugDraw* debugDraw = nullptr;          // only while debug drawing is on
};

// Also registers the debug label template "Text" when the scene has none. Debug drawing (the
// recorded debug lines and a label on every cell) is on when `debugDrawing` (the command line's
// --debug) or the settings' debugLines asks for it; either one is enough.
Playfield BuildPlayfield(engine::Scene& scene, const PlayfieldSettings& settings, bool debugDrawing = false);

}  // namespace game
