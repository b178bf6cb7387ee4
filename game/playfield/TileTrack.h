#pragma once
// An older builder of the rounded-rectangle track, on a closed Bezier path of anchors and controls
// (engine::BezierPath) instead of the road spline. It places its 8 waypoints on grid cells from
// four integer extents, builds a path through them and pulls one control of each anchor onto the
// corner; at start a physics-step routine settles the path onto the rounded corners of the main
// track's geometry. Growing applies the new cell shape at once, without the main track's stretch.
// Nothing in play drives it; the part movers read its path and its sizeChangeTimeModifier.

#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "game/common/TrackSize.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"

namespace engine {
class BezierPathComponent;
class BezierRoadMesh;
class Transform;
}  // namespace engine

namespace game {

class GridSystem;

class TileTrack : public engine::Component {
 public:
  static constexpr int kWaypointCount = 8;  // two anchors per rounded corner

  // ---- Settings ----------------------------------------------------------------------------------
  GridSystem* gridSystem = nullptr;          // the cells the waypoints sit on, and tileSize
  glm::vec2 offsetToResources{0.5f, 0.5f};   // side lines lie this far inside extent x tileSize
  glm::ivec2 width{3, 3};                    // x: cells to the left side, y: cells to the right side
  glm::ivec2 height{3, 3};                   // x: cells to the top side, y: cells to the bottom side
  int edgeRound = 1;                         // corner rounding, in cells
  std::vector<engine::Transform*> waypoints;  // kWaypointCount anchors' objects
  std::string railTileTemplate;              // scene template of one rail tile (SetUpRailsTiles)
  float sizeChangeTime = 1.f;                // seconds of the settling at start
  float sizeChangeTimeModifier = 1.f;        // 1 / sizeChangeTime, set at start
  engine::BezierRoadMesh* roadMeshCreator = nullptr;  // rebuilt whenever the waypoints move

  engine::BezierPathComponent* pathComponent() const { return _pathComponent; }
  void SetPathComponent(engine::BezierPathComponent* path) { _pathComponent = path; }

  engine::Event<const TrackSize&> OnSizeChange;  // the new extents (no circles: circle and growths stay 0)
  engine::Event<> SplineChanged;

  // ---- Growth (applied at once) -----------------------------------------------------------------
  // n > 0 grows the right side by n, otherwise the left side by -n.
  void ExpandWidth(int width);
  // n > 0 grows the top side by n, otherwise the bottom side by -n.
  void ExpandHeight(int height);
  void ExpandTrack(glm::ivec2 width, glm::ivec2 height);
  float GetSize() const;

  // ---- Shape -------------------------------------------------------------------------------------
  // Puts waypoint i on its cell (the corner's cell, moved edgeRound cells toward the middle) and
  // rebuilds the road.
  void SetSpline();
  // A new closed path through the waypoints, straight between them, for the path component.
  void GenerateNewPath();
  // Pulls one control of every anchor onto its corner: the following one of an even anchor, the
  // preceding one of an odd anchor, so both inner controls of a corner segment sit on the corner.
  void SetUpControlPoints();
  // The unrounded corner of waypoint i as (X, Z), and on which side it lies.
  glm::vec2 GetCorner(int waypointIndex, int& rightSide, int& upSide) const;
  // Moves an (X, Z) corner toward the middle along its side by edgeRound cells.
  void AdjustPositionWithRound(int waypointIndex, glm::vec2& position, int rightSide, int upSide) const;
  // Settles the path from the waypoints onto the rounded corners, one step a physics step over
  // sizeChangeTime; a new start stops the running one.
  void StartSettling();
  bool isSettling() const { return static_cast<bool>(_settling); }
  // One rail tile per cell of the top row, from the template.
  void SetUpRailsTiles();

  float TileSize() const;

 protected:
  void Awake() override;
  void Start() override;

 private:
  bool Ready() const;  // logs what is missing
  glm::vec3 CornerAtHeight(int anchor) const;
  int ControlOf(int anchor) const;  // the control SetUpControlPoints pulls onto the corner
  engine::Routine RecalculateTrackPoints();

  engine::BezierPathComponent* _pathComponent = nullptr;
  std::vector<glm::vec3> _startPositions, _targetPositions;                     // anchors, one per waypoint
  std::vector<glm::vec3> _targetControlStartPositions, _targetControlPositions;  // their corner controls
  engine::RoutineHandle _settling;
};

}  // namespace game
