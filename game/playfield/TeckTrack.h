#pragma once
// The closed road the train drives on: a rounded rectangle centred on the grid whose four sides
// grow outward one cell at a time. It keeps the size as four extents in cells, builds from them the
// control points of the spline it owns the shape of, and stretches that spline (and the four side
// markers the road's parts ride on) to the new shape over a short physics-step animation. The
// resource spawner asks it to grow; the spawner, veins, camera and props follow its events.

#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "game/common/IDataPersistence.h"
#include "game/common/TrackGrowth.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"
#include "platform/spline/SplinePoint.h"

namespace engine {
class Spline;
class Transform;
}  // namespace engine

namespace game {

class FloorExpander;
class GridSystem;

class TeckTrack : public TrackGrowth, public IDataPersistence {
 public:
  static constexpr int kWaypointCount = 8;    // two points per rounded corner
  static constexpr int kSideCount = 4;        // 0 top, 1 right, 2 bottom, 3 left
  static constexpr int kPointsPerStepPass = 20;  // a stretch pass waits a physics step after this many points

  // ---- Settings ----------------------------------------------------------------------------------
  GridSystem* gridSystem = nullptr;       // supplies tileSize and the cells; the builder sets it
  glm::vec2 offsetToResources{0.5f, 0.5f};  // side lines lie this far inside extent x tileSize
  int edgeRound = 1;                       // corner rounding, in cells
  std::vector<engine::Transform*> waypoints;   // kWaypointCount corner points
  std::vector<engine::Transform*> sidePoints;  // kSideCount markers, parents of the parts on each side
  float sizeChangeTime = 1.f;              // seconds of the stretch
  float waitToStretch = 0.4f;              // seconds between a growth and its stretch, in physics steps

  engine::Spline* spline() const { return _spline; }
  void SetSpline(engine::Spline* spline) { _spline = spline; }
  void SetFloorExpander(FloorExpander* floorExpander) { _floorExpander = floorExpander; }

  // ---- State -------------------------------------------------------------------------------------
  glm::ivec2 width{5, 5};   // x: cells to the left side, y: cells to the right side
  glm::ivec2 height{5, 5};  // x: cells to the top side, y: cells to the bottom side
  int sidesDestroyed = 0;   // side growths since the game was started; not saved
  int currentCircle() const { return _currentCircle; }
  TrackSize Size() const { return {width, height, _currentCircle, sidesDestroyed}; }
  bool isStretching() const { return static_cast<bool>(_stretching); }

  engine::Event<> SplineChanged;

  // ---- Growth ------------------------------------------------------------------------------------
  // n > 0 grows the right side by n, otherwise the left side by -n.
  void ExpandWidth(int width);
  // n > 0 grows the top side by n, otherwise the bottom side by -n.
  void ExpandHeight(int height);
  void ExpandCircle();
  // Adds the increments to the extents, reports, raises OnSizeChange with the new size (and the
  // circle it starts, when it starts one), then OnNextCircleStart, and restarts the stretch.
  void ExpandTrack(glm::ivec2 width, glm::ivec2 height);

  float GetSize() const;
  // The world length of one cell, from the track's grid system.
  float TileSize() const;
  // The side a world position belongs to: 0 top, 1 right, 2 bottom, 3 left.
  int GetSideIndex(glm::vec3 worldPosition) const;
  void SendEventOfRoadExpand(const std::string& direction);

  void LoadData(GameData& data) override;
  void SaveData(GameData& data) override;

  // Builds the spline and the markers from the extents at once, without animation.
  void Initialize();

  // The corner waypoint `waypointIndex` sits at before rounding.
  glm::vec3 GetCorner(int waypointIndex, int& rightSide, int& upSide) const;
  void AdjustPositionWithRound(int waypointIndex, glm::vec3& position, int rightSide, int upSide) const;
  glm::vec3 GetSidePosition(int sideIndex) const;
  static std::string CalculateDirectionForEvent(glm::ivec2 width, glm::ivec2 height);

 private:
  engine::SplinePoint TargetPoint(int index) const;

  void CreateArrays();
  void SetSpline();
  void SetStrechedSpline();
  void SetUpLastPoint();
  void SetSidePoints();
  engine::Routine CalculateTargetPoints();
  void CalculateSidePoints();
  void StretchSpline();
  engine::Routine StretchSplineWithDuration();

  engine::Spline* _spline = nullptr;
  FloorExpander* _floorExpander = nullptr;
  int _currentCircle = 0;
  std::vector<engine::SplinePoint> _startPoints, _targetPoints;  // kWaypointCount + 1 each
  std::vector<glm::vec3> _startSidePoints, _targetSidePoints;     // one per side marker
  engine::RoutineHandle _stretching;
  engine::RoutineHandle _calculating;
};

}  // namespace game
