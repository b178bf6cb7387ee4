/*
 * Lays a closed Bezier path round a rectangle of grid cells and, at start, moves it gradually onto
 * corners measured in world units. The order is fixed: SetSpline places the waypoints,
 * GenerateNewPath builds the path through them, and SetUpControlPoints bends its corners. Each of
 * the three checks Ready first, so a track with parts missing logs an error and leaves its path
 * alone. Start then hands over to the settling routine, while ExpandTrack repeats the three steps
 * and ends there.
 */
#include "game/playfield/TileTrack.h"

#include <algorithm>
#include <array>

#include "game/playfield/GridSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/spline/BezierPath.h"
#include "platform/spline/BezierPathComponent.h"
#include "platform/spline/BezierRoadMesh.h"

namespace game {

namespace {
constexpr float kStepRounding = 1e-4f;  // a progress this close to 1 is the end, not one more step

glm::vec3 Lerp(glm::vec3 start, glm::vec3 target, float p) { return start + (target - start) * p; }
}  // namespace

void TileTrack::Awake() {
  // The settling routine writes these by index without growing them, so they need their full
  // length before it starts.
  _startPositions.assign(kWaypointCount, glm::vec3(0.f));
  _targetPositions.assign(kWaypointCount, glm::vec3(0.f));
  _targetControlStartPositions.assign(kWaypointCount, glm::vec3(0.f));
  _targetControlPositions.assign(kWaypointCount, glm::vec3(0.f));
}

void TileTrack::Start() {
  if (!Ready()) return;
  SetSpline();
  GenerateNewPath();
  SetUpControlPoints();
  sizeChangeTimeModifier = sizeChangeTime > 0.f ? 1.f / sizeChangeTime : 0.f;  // no duration: nothing to scale by
  StartSettling();
}

bool TileTrack::Ready() const {
  if (gridSystem && gridSystem->grid() && _pathComponent && static_cast<int>(waypoints.size()) == kWaypointCount &&
      std::none_of(waypoints.begin(), waypoints.end(), [](engine::Transform* w) { return w == nullptr; }))
    return true;
  // One message serves every cause, so a count of 8 in it points to the grid, the path or a null
  // entry among the waypoints.
  engine::Log::Errorf("tile track '{}': needs a grid system, a path and {} waypoints (has {}); it is not built",
                      gameObject().name(), kWaypointCount, waypoints.size());
  return false;
}

// ---- Growth ------------------------------------------------------------------------------------

void TileTrack::ExpandWidth(int width) {
  if (width > 0)
    ExpandTrack(glm::ivec2(0, width), glm::ivec2(0, 0));
  else
    ExpandTrack(glm::ivec2(-width, 0), glm::ivec2(0, 0));
}

void TileTrack::ExpandHeight(int height) {
  if (height > 0)
    ExpandTrack(glm::ivec2(0, 0), glm::ivec2(height, 0));
  else
    ExpandTrack(glm::ivec2(0, 0), glm::ivec2(0, -height));
}

void TileTrack::ExpandTrack(glm::ivec2 width, glm::ivec2 height) {
  this->width += width;
  this->height += height;
  // Raised before the Ready check, so listeners learn the new extents even when the path cannot be
  // built.
  OnSizeChange.Raise(TrackSize{this->width, this->height});
  if (!Ready()) return;
  StopRoutine(_settling);  // a settling still running would drag the new shape back to the old corners
  SetSpline();
  GenerateNewPath();
  SetUpControlPoints();
  SplineChanged.Raise();
}

float TileTrack::GetSize() const { return static_cast<float>(width.x + width.y + height.x + height.y); }

// ---- Shape -------------------------------------------------------------------------------------

float TileTrack::TileSize() const { return gridSystem ? gridSystem->tileSize : 1.f; }

// The result's y is a world Z. With tiles of 1, extents of 3 and an offset of 0.5, waypoints 0 and
// 1 both get (2.5, 2.5); AdjustPositionWithRound then separates them into (1.5, 2.5) and (2.5,
// 1.5).
glm::vec2 TileTrack::GetCorner(int waypointIndex, int& rightSide, int& upSide) const {
  const float tileSize = TileSize();
  rightSide = waypointIndex <= 3 ? 1 : -1;
  upSide = (waypointIndex >= 2 && waypointIndex <= 5) ? -1 : 1;
  glm::vec2 corner(0.f);
  corner.x = rightSide > 0 ? tileSize * width.y - offsetToResources.x : -(tileSize * width.x) + offsetToResources.x;
  const int h = upSide > 0 ? height.x : height.y;
  corner.y = upSide * (tileSize * h - offsetToResources.y);
  return corner;
}

void TileTrack::AdjustPositionWithRound(int waypointIndex, glm::vec2& position, int rightSide, int upSide) const {
  const float tileSize = TileSize();
  const int onTopOrBottom = waypointIndex % 4;  // 0 and 3 lie on the top or bottom side, 1 and 2 on a flank
  if (onTopOrBottom == 0 || onTopOrBottom == 3)
    position.x -= tileSize * rightSide * edgeRound;
  else
    position.y -= tileSize * upSide * edgeRound;
}

glm::vec3 TileTrack::CornerAtHeight(int anchor) const {
  int rightSide = 0, upSide = 0;
  const glm::vec2 corner = GetCorner(anchor, rightSide, upSide);
  return {corner.x, transform().position().y, corner.y};
}

// Corner segments run from an even anchor to the next odd one. For 0 to 1, the control after
// anchor 0 and the one before anchor 1 are the two inside the segment.
int TileTrack::ControlOf(int anchor) const {
  const engine::BezierPath& path = _pathComponent->path();
  return anchor % 2 == 0 ? path.FollowingControl(anchor) : path.PrecedingControl(anchor);
}

void TileTrack::SetSpline() {
  if (!Ready()) return;
  const Grid& grid = *gridSystem->grid();
  for (int i = 0; i < kWaypointCount; ++i) {
    // With extents of 3 and edgeRound 1, waypoint 0 moves from the corner cell (3, 3) to (2, 3),
    // waypoint 1 to (3, 2), and waypoint 5 from (-3, -3) to (-3, -2). offsetToResources plays no
    // part here, only in GetCorner; settling makes up that difference.
    int x = i < 4 ? width.y : -width.x;
    int z = (i >= 2 && i <= 5) ? -height.y : height.x;
    const int onTopOrBottom = i % 4;
    if (onTopOrBottom == 0 || onTopOrBottom == 3)
      x -= (x > 0 ? 1 : -1) * edgeRound;  // toward the middle along the top or bottom side
    else
      z -= (z > 0 ? 1 : -1) * edgeRound;  // toward the middle along the flank
    waypoints[i]->SetPosition(grid.GetWorldPositionFromCenter(x, z));
  }
  if (roadMeshCreator) roadMeshCreator->Rebuild();
}

void TileTrack::GenerateNewPath() {
  if (!Ready()) return;
  std::array<glm::vec3, kWaypointCount> anchors{};
  for (int i = 0; i < kWaypointCount; ++i) anchors[i] = waypoints[i]->position();
  // This replaces the whole path, including controls pulled onto corners earlier, so
  // SetUpControlPoints has to follow.
  _pathComponent->SetPath(engine::BezierPath::Through(anchors));
}

void TileTrack::SetUpControlPoints() {
  if (!Ready() || _pathComponent->path().anchorCount() != kWaypointCount) return;
  for (int k = 0; k < kWaypointCount; ++k) _pathComponent->SetPoint(ControlOf(k), CornerAtHeight(k));
}

// ---- Settling ----------------------------------------------------------------------------------

void TileTrack::StartSettling() {
  if (!Ready() || _pathComponent->path().anchorCount() != kWaypointCount) return;
  StopRoutine(_settling);
  _settling = StartRoutine(RecalculateTrackPoints());
}

engine::Routine TileTrack::RecalculateTrackPoints() {
  // The path is read only in the loop below, before the first wait. The starts are copied there
  // because later passes overwrite the points they came from.
  const engine::BezierPath& path = _pathComponent->path();
  for (int k = 0; k < kWaypointCount; ++k) {
    int rightSide = 0, upSide = 0;
    glm::vec2 rounded = GetCorner(k, rightSide, upSide);
    AdjustPositionWithRound(k, rounded, rightSide, upSide);
    _targetControlPositions[k] = CornerAtHeight(k);
    _targetControlStartPositions[k] = path.GetPoint(ControlOf(k));
    _startPositions[k] = path.GetPoint(engine::BezierPath::AnchorIndex(k));
    _targetPositions[k] = glm::vec3(rounded.x, transform().position().y, rounded.y);
  }
  const float step = scene().time().fixedDeltaTime();
  for (int n = 0;; ++n) {
    // Counted in steps rather than summed, so 50 steps of 0.02 s are exactly one second; the step
    // that reaches or runs past the end is applied as 1, so the path always ends on the corners.
    float p = sizeChangeTime > 0.f ? static_cast<float>(n) * step / sizeChangeTime : 1.f;
    if (p > 1.f - kStepRounding) p = 1.f;
    for (int k = 0; k < kWaypointCount; ++k) {
      // The corner control is written after its anchor has moved, so its own interpolated value is
      // the one that stands.
      _pathComponent->MovePoint(engine::BezierPath::AnchorIndex(k), Lerp(_startPositions[k], _targetPositions[k], p));
      _pathComponent->SetPoint(ControlOf(k), Lerp(_targetControlStartPositions[k], _targetControlPositions[k], p));
    }
    SplineChanged.Raise();
    if (p >= 1.f) break;
    auto next = engine::NextPhysicsStep{};
    co_await next;
  }
  _settling = {};
}

// ---- Rails -------------------------------------------------------------------------------------

void TileTrack::SetUpRailsTiles() {
  if (!gridSystem || !gridSystem->grid()) {
    engine::Log::Errorf("tile track '{}': no grid to lay rail tiles on", gameObject().name());
    return;
  }
  const Grid& grid = *gridSystem->grid();
  // Both ends are included, so width {3, 3} lays 7 tiles, on columns -3 to 3 of row height.x. They
  // become children of this track's transform.
  for (int i = 0; i <= width.x + width.y; ++i)
    scene().Instantiate(railTileTemplate, grid.GetWorldPositionFromCenter(i - width.x, height.x), &transform());
}

}  // namespace game
