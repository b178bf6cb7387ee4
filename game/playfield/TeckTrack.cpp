/*
 * Turns four cell extents into a closed, rounded spline and animates it whenever they grow. The
 * Expand methods all end in ExpandTrack, which updates counters and extents, raises the events and
 * starts the stretch routine; loading goes through Initialize, which applies the same target shape
 * at once. Both routes use CalculateTargetPoints, which records the present points as the start
 * and derives the targets from the extents. Initialize sizes the arrays, so it must have succeeded
 * before a growth can move the spline. The ninth spline point repeats the first to close the loop.
 */
#include "game/playfield/TeckTrack.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "game/persistence/GameData.h"
#include "game/playfield/FloorExpander.h"
#include "game/playfield/GridSystem.h"
#include "game/services/AnalyticsEvents.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/spline/Spline.h"

namespace game {

namespace {
constexpr glm::vec3 kUp{0.f, 1.f, 0.f};
constexpr glm::vec4 kWhite{1.f};
constexpr int kCircleSides = 4;  // four side growths make one circle
constexpr float kStepRounding = 1e-3f;  // 0.4 / 0.02 is 20.000002 in floats: still 20 steps

// The stretch's ease-out: rises past 1 (about 1.11 at e = 0.57) and settles on exactly 1 at e = 1.
float StretchEase(float e) {
  // u runs from -1 to 0, so e = 0 gives 1 - 2.8 + 1.8 = 0 and e = 0.5 gives 1 - 0.35 + 0.45 = 1.1.
  // The clamp holds the result at 1 once e has run past the end.
  const float u = std::clamp(e, 0.f, 1.f) - 1.f;
  return 1.f + 2.8f * u * u * u + 1.8f * u * u;
}

glm::vec3 Lerp(glm::vec3 start, glm::vec3 target, float s) { return start + (target - start) * s; }
}  // namespace

// ---- Growth ------------------------------------------------------------------------------------

void TeckTrack::ExpandWidth(int width) {
  if (width > 0)
    ExpandTrack(glm::ivec2(0, width), glm::ivec2(0, 0));
  else
    ExpandTrack(glm::ivec2(-width, 0), glm::ivec2(0, 0));
}

void TeckTrack::ExpandHeight(int height) {
  if (height > 0)
    ExpandTrack(glm::ivec2(0, 0), glm::ivec2(height, 0));
  else
    ExpandTrack(glm::ivec2(0, 0), glm::ivec2(0, -height));
}

void TeckTrack::ExpandCircle() { ExpandTrack(glm::ivec2(1, 1), glm::ivec2(1, 1)); }

void TeckTrack::ExpandTrack(glm::ivec2 width, glm::ivec2 height) {
  const std::int64_t n = std::int64_t{std::abs(width.x)} + std::abs(width.y) + std::abs(height.x) + std::abs(height.y);
  // The counters stop at the end of an int32 rather than wrap: a debug key held for a long time.
  constexpr std::int64_t kMost = std::numeric_limits<std::int32_t>::max();
  sidesDestroyed = static_cast<std::int32_t>(std::min(sidesDestroyed + n, kMost));
  expands = static_cast<std::int32_t>(std::min(expands + n, kMost));
  SendEventOfRoadExpand(CalculateDirectionForEvent(width, height));

  this->width += width;
  this->height += height;
  // True when the running total lands on a multiple of 4: from 3, one more side starts a circle.
  // The size given to OnSizeChange already carries the new circle number, while currentCircle()
  // returns the old one until that event is done.
  const bool nextCircle = sidesDestroyed % kCircleSides == 0;
  TrackSize size = Size();
  if (nextCircle) size.circle += 1;
  OnSizeChange.Raise(size);

  if (nextCircle) {
    _currentCircle += 1;
    OnNextCircleStart.Raise(_currentCircle);
  }

  // The extents must be final here, as the stretch derives its targets from them. SplineChanged
  // follows while the points have yet to move, and the stretch passes do not raise it again.
  StretchSpline();
  SplineChanged.Raise();
}

// Only one direction is reported, tested in the order down, up, right, left, so a whole circle is
// sent as "down". No growth gives an empty string.
std::string TeckTrack::CalculateDirectionForEvent(glm::ivec2 width, glm::ivec2 height) {
  if (height.y != 0) return "down";
  if (height.x != 0) return "up";
  if (width.y != 0) return "right";
  if (width.x != 0) return "left";
  return "";
}

void TeckTrack::SendEventOfRoadExpand(const std::string& direction) {
  AnalyticsEvents::RoadExpand(scene().Get<engine::IAnalytics>(), expands, direction);
}

float TeckTrack::GetSize() const {
  return static_cast<float>(width.x + width.y + height.x + height.y);
}

int TeckTrack::GetSideIndex(glm::vec3 worldPosition) const {
  if (!gridSystem || !gridSystem->grid()) {
    engine::Log::Error("track: no grid to find the side of a position on");
    return 0;
  }
  const Grid& grid = *gridSystem->grid();
  int x = 0, y = 0;
  grid.GetXY(worldPosition, x, y);
  // Makes the cell relative to the centre, as the extents are. With width {5, 5}, columns -4 to 4
  // are top or bottom by the sign of y, row 0 counting as bottom; column 5 is right and column -5
  // is left.
  x -= grid.centerIndexAdd;
  y -= grid.centerIndexAdd;
  if (-width.x < x && x < width.y) return y <= 0 ? 2 : 0;
  return x <= 0 ? 3 : 1;
}

// ---- Geometry ----------------------------------------------------------------------------------

float TeckTrack::TileSize() const {
  return gridSystem ? gridSystem->tileSize : 1.f;  // only a track that refused to build has none
}

glm::vec3 TeckTrack::GetCorner(int waypointIndex, int& rightSide, int& upSide) const {
  const float tileSize = TileSize();
  // Waypoints go round in pairs that share a corner: 0 and 1 top right, 2 and 3 bottom right, 4
  // and 5 bottom left, 6 and 7 top left. With tiles of 1, an extent of 5 and an offset of 0.5, the
  // right-hand corners lie at x = 4.5.
  rightSide = waypointIndex <= 3 ? 1 : -1;
  upSide = (waypointIndex >= 2 && waypointIndex <= 5) ? -1 : 1;
  glm::vec3 corner(0.f, transform().position().y, 0.f);
  corner.x = rightSide > 0 ? tileSize * width.y - offsetToResources.x : -(tileSize * width.x) + offsetToResources.x;
  const int h = upSide > 0 ? height.x : height.y;
  corner.z = upSide * (tileSize * h - offsetToResources.y);
  return corner;
}

// Pulls the two points of a pair apart. From a corner at (4.5, 4.5), with tiles of 1 and edgeRound
// 1, point 0 slides along the top to x = 3.5 and point 1 along the flank to z = 3.5.
void TeckTrack::AdjustPositionWithRound(int waypointIndex, glm::vec3& position, int rightSide, int upSide) const {
  const float tileSize = TileSize();
  const int onTopOrBottom = waypointIndex % 4;  // 0 and 3 lie on the top or bottom side, 1 and 2 on a flank
  if (onTopOrBottom == 0 || onTopOrBottom == 3)
    position.x -= tileSize * rightSide * edgeRound;
  else
    position.z -= tileSize * upSide * edgeRound;
}

engine::SplinePoint TeckTrack::TargetPoint(int index) const {
  int rightSide = 0, upSide = 0;
  const glm::vec3 corner = GetCorner(index, rightSide, upSide);
  glm::vec3 rounded = corner;
  AdjustPositionWithRound(index, rounded, rightSide, upSide);

  engine::SplinePoint point = _spline->GetPoint(index);
  point.type = engine::SplinePointType::SmoothMirrored;
  point.position = rounded;
  if (index % 2 == 1)
    point.SetTangent(corner);  // both inner handles of a corner segment sit on the corner
  else
    point.SetTangent2(corner);
  return point;
}

glm::vec3 TeckTrack::GetSidePosition(int sideIndex) const {
  const float tileSize = TileSize();
  // Only the axis across the side is replaced below; the others come from the marker, or are zero
  // without one. sideIndex must be 0 to 3, because it indexes the vector before the switch sees
  // it.
  glm::vec3 position = sidePoints[sideIndex] ? sidePoints[sideIndex]->position() : glm::vec3(0.f);
  switch (sideIndex) {
    case 0: position.z = tileSize * height.x - offsetToResources.y; break;
    case 1: position.x = tileSize * width.y - offsetToResources.x; break;
    case 2: position.z = -(tileSize * height.y) + offsetToResources.y; break;
    case 3: position.x = -(tileSize * width.x) + offsetToResources.x; break;
    default: break;
  }
  return position;
}

// ---- Loading -----------------------------------------------------------------------------------

void TeckTrack::LoadData(GameData& data) {
  // The extents must be in place before Initialize, which derives the shape from them. Loading
  // restores neither sidesDestroyed nor the circle, and raises no OnSizeChange.
  width = data.road.width;
  height = data.road.height;
  expands = data.expands;
  Initialize();
  if (_floorExpander) _floorExpander->AdjustFloor();
}

void TeckTrack::SaveData(GameData& data) {
  data.road.width = width;
  data.road.height = height;
  data.expands = expands;
}

void TeckTrack::Initialize() {
  if (!gridSystem) {
    engine::Log::Error("track: needs a grid system to measure its cells in; it is not built");
    return;
  }
  if (!_spline || static_cast<int>(waypoints.size()) != kWaypointCount ||
      static_cast<int>(sidePoints.size()) != kSideCount) {
    engine::Log::Errorf("track: needs a spline, {} waypoints and {} side markers (has {} and {})", kWaypointCount,
                        kSideCount, waypoints.size(), sidePoints.size());
    return;
  }
  StopRoutine(_stretching);  // the loaded shape replaces whatever a stretch was heading for
  // The order matters: later steps index the arrays, SetSpline supplies the normal, size and
  // colour that TargetPoint carries over, SetStrechedSpline moves the points to the rounded shape,
  // and only then can SetUpLastPoint copy the final point 0.
  CreateArrays();
  SetSpline();
  SetStrechedSpline();
  SetUpLastPoint();
  SetSidePoints();
}

void TeckTrack::CreateArrays() {
  _startPoints.assign(kWaypointCount + 1, engine::SplinePoint{});
  _targetPoints.assign(kWaypointCount + 1, engine::SplinePoint{});
  _startSidePoints.assign(kSideCount, glm::vec3(0.f));
  _targetSidePoints.assign(kSideCount, glm::vec3(0.f));
}

void TeckTrack::SetSpline() {
  std::vector<engine::SplinePoint> points(kWaypointCount + 1);
  for (int i = 0; i < kWaypointCount; ++i) {
    int rightSide = 0, upSide = 0;
    const glm::vec3 corner = GetCorner(i, rightSide, upSide);
    if (waypoints[i]) waypoints[i]->SetPosition(corner);
    engine::SplinePoint& point = points[i];
    point.type = engine::SplinePointType::SmoothMirrored;
    point.position = corner;
    point.normal = kUp;
    point.size = 1.f;
    point.color = kWhite;
    point.tangent = glm::vec3(0.f);
    point.tangent2 = glm::vec3(0.f);
  }
  points[kWaypointCount] = engine::SplinePoint{};  // closed by SetUpLastPoint
  points[kWaypointCount].color = glm::vec4(0.f);
  points[kWaypointCount].normal = glm::vec3(0.f);
  points[kWaypointCount].size = 0.f;
  _spline->SetPoints(std::move(points));
}

void TeckTrack::SetStrechedSpline() {
  StopRoutine(_calculating);
  _calculating = StartRoutine(CalculateTargetPoints());  // its first step fills the targets at once
  CalculateSidePoints();
  SetSidePoints();
  // The closing target is filled a physics step later, so the last point gets a blank value here,
  // which SetUpLastPoint then overwrites.
  for (int i = 0; i < _spline->pointCount(); ++i) _spline->SetPoint(i, _targetPoints[i]);
  SplineChanged.Raise();
}

void TeckTrack::SetUpLastPoint() {
  const int last = _spline->pointCount() - 1;
  _spline->SetPoint(last, _spline->GetPoint(0));
}

void TeckTrack::SetSidePoints() {
  for (int i = 0; i < kSideCount; ++i)
    if (sidePoints[i]) sidePoints[i]->SetPosition(GetSidePosition(i));
}

// ---- Stretching --------------------------------------------------------------------------------

engine::Routine TeckTrack::CalculateTargetPoints() {
  // Starting from the present points lets a growth during a running stretch carry on from wherever
  // the road is, without a jump.
  for (int i = 0; i < _spline->pointCount() - 1; ++i) {
    _startPoints[i] = _spline->GetPoint(i);
    _targetPoints[i] = TargetPoint(i);
  }
  auto step = engine::NextPhysicsStep{};
  co_await step;
  // In a stretch, the closing point thus shares its start and target with point 0, so each
  // finished pass leaves the loop shut.
  _startPoints[kWaypointCount] = _spline->GetPoint(0);
  _targetPoints[kWaypointCount] = _targetPoints[0];
  _calculating = {};
}

void TeckTrack::CalculateSidePoints() {
  for (int i = 0; i < kSideCount; ++i) {
    _startSidePoints[i] = sidePoints[i] ? sidePoints[i]->position() : glm::vec3(0.f);
    _targetSidePoints[i] = GetSidePosition(i);
  }
}

void TeckTrack::StretchSpline() {
  // Without this check the passes would index empty arrays. The extents have already grown by now,
  // so a later call of Initialize builds the larger shape.
  if (_startPoints.empty() || !_spline || _spline->pointCount() != kWaypointCount + 1) {
    engine::Log::Error("track: grown before it was built; the spline keeps its shape");
    return;
  }
  StopRoutine(_stretching);
  _stretching = StartRoutine(StretchSplineWithDuration());
}

engine::Routine TeckTrack::StretchSplineWithDuration() {
  // The calculation is a routine of its own, so one left from a load or an earlier stretch is
  // stopped before it can write among the new values. Waiting for the new one holds the passes
  // back until all nine starts and targets are set.
  StopRoutine(_calculating);
  _calculating = StartRoutine(CalculateTargetPoints());
  auto calculated = engine::WaitRoutine{_calculating};
  co_await calculated;

  CalculateSidePoints();
  // The wait is counted in physics steps too, so the whole stretch keeps the same pace whatever
  // the frame time: a timed wait would end on a frame, up to a long frame late.
  const float step = scene().time().fixedDeltaTime();
  // With steps of 0.02 s, a wait of 0.4 s gives 20 steps, 0.05 s gives ceil(2.499) = 3, and 0
  // gives none.
  const int waitSteps = static_cast<int>(std::ceil(waitToStretch / step - kStepRounding));
  for (int i = 0; i < waitSteps; ++i) {
    auto waiting = engine::NextPhysicsStep{};
    co_await waiting;
  }

  if (_floorExpander) _floorExpander->AdjustFloor();
  float e = 0.f;
  float s = 0.f;
  bool settled = false;
  while (true) {
    int setInPass = 0;
    for (int i = 0; i < _spline->pointCount(); ++i) {
      engine::SplinePoint point = _spline->GetPoint(i);
      point.position = Lerp(_startPoints[i].position, _targetPoints[i].position, s);
      point.tangent = Lerp(_startPoints[i].tangent, _targetPoints[i].tangent, s);
      point.tangent2 = Lerp(_startPoints[i].tangent2, _targetPoints[i].tangent2, s);
      _spline->SetPoint(i, point);
      // This track's nine points never bring the count to 20, so a pass completes within one step.
      if (++setInPass % kPointsPerStepPass == 0) {
        auto between = engine::NextPhysicsStep{};
        co_await between;
      }
    }
    for (int i = 0; i < kSideCount; ++i)
      if (sidePoints[i]) sidePoints[i]->SetPosition(Lerp(_startSidePoints[i], _targetSidePoints[i], s));
    if (settled) break;

    // The first pass ran with s = 0 and moved nothing. A duration of 1 s with steps of 0.02 s adds
    // 0.02 a pass; a duration of 0 makes e = 2, which StretchEase clamps to s = 1, so the second
    // pass is the last.
    e += sizeChangeTime > 0.f ? step / sizeChangeTime : 2.f;  // no duration: straight to the target
    s = StretchEase(e);
    auto next = engine::NextPhysicsStep{};
    co_await next;
    if (e > 1.f) {
      // The pass of the step that ran past the end lands on the target exactly, so a duration that
      // is not a whole number of steps (or is shorter than one) still ends on the new shape.
      s = 1.f;
      settled = true;
    }
  }
  _stretching = {};
}

}  // namespace game
