/*
 * Lays out a closed Bezier spline of eight points as a rounded rectangle, from extents in the
 * object's own frame. Awake puts waypoints and spline points on the rounded positions, then pulls
 * one control of each point onto the bare corner. The second step must follow the first, which
 * replaces the points along with their controls.
 */
#include "game/playfield/Track.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/spline/BezierSpline.h"

namespace game {

namespace {
float Sign(float value) { return value < 0.f ? -1.f : 1.f; }
}  // namespace

void Track::Awake() {
  if (!Ready()) return;
  SetSpline();
  SetUpControlPoints();
}

bool Track::Ready() const {
  if (_bezier && static_cast<int>(waypoints.size()) == kWaypointCount &&
      std::none_of(waypoints.begin(), waypoints.end(), [](engine::Transform* w) { return w == nullptr; }))
    return true;
  engine::Log::Errorf("track '{}': needs a bezier spline and {} waypoints (has {}); it is not built",
                      gameObject().name(), kWaypointCount, waypoints.size());
  return false;
}

float Track::GetSize() const { return width.x + width.y + height.x + height.y; }

glm::vec2 Track::GetCorner(int waypointIndex, int& rightSide, int& upSide) const {
  rightSide = waypointIndex <= 3 ? 1 : -1;
  upSide = (waypointIndex >= 2 && waypointIndex <= 5) ? -1 : 1;
  return {rightSide > 0 ? width.y : -width.x, upSide > 0 ? height.x : -height.y};
}

void Track::SetSpline() {
  if (!Ready()) return;
  std::vector<engine::BezierSplinePoint> points(kWaypointCount);
  for (int i = 0; i < kWaypointCount; ++i) {
    int rightSide = 0, upSide = 0;
    glm::vec2 p = GetCorner(i, rightSide, upSide);
    // With extents of 4 and 3 and edgeRound 0.5, point 0 moves from (4, 3) to (3.5, 3) and point 1
    // to (4, 2.5).
    const int onTopOrBottom = i % 4;
    if (onTopOrBottom == 0 || onTopOrBottom == 3)
      p.x -= edgeRound * Sign(p.x);  // toward the middle along the top or bottom side
    else
      p.y -= edgeRound * Sign(p.y);  // toward the middle along the flank
    waypoints[i]->SetPosition(transform().TransformPoint(glm::vec3(p.x, 0.f, p.y)));
    points[i] = engine::BezierSplinePoint::At(waypoints[i]->position());
  }
  _bezier->SetPoints(std::move(points));
}

void Track::SetUpControlPoints() {
  if (!Ready()) return;
  for (int k = 0; k < _bezier->pointCount(); ++k) {
    int rightSide = 0, upSide = 0;
    // The modulo keeps the corner index within 0 to 7 whatever count the spline reports.
    const glm::vec2 corner = GetCorner(k % kWaypointCount, rightSide, upSide);
    const glm::vec3 atGround = transform().TransformPoint(glm::vec3(corner.x, 0.f, corner.y));
    // Points 0 and 1 share a corner, so the control after 0 and the one before 1 meet there.
    if (k % 2 == 1)
      _bezier->SetPrecedingControl(k, atGround);
    else
      _bezier->SetFollowingControl(k, atGround);
  }
}

}  // namespace game
