#pragma once
// The oldest builder of the rounded-rectangle track: a closed engine::BezierSpline of 8 independent
// points shaped from floating-point extents in world units, with the corner rounding in world
// units too, laid out in its own object's frame (at the origin: world positions). At creation it
// places its waypoints and the spline's points on the rounded corners and pulls one control of
// each point onto the corner. It never grows; nothing in play drives it.

#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Component.h"

namespace engine {
class BezierSpline;
class Transform;
}  // namespace engine

namespace game {

class Track : public engine::Component {
 public:
  static constexpr int kWaypointCount = 8;  // two points per rounded corner

  glm::vec2 width{4.f, 4.f};   // x: the left extent, y: the right one, world units
  glm::vec2 height{3.f, 3.f};  // x: the top extent, y: the bottom one
  float edgeRound = 0.5f;      // corner rounding, world units
  std::vector<engine::Transform*> waypoints;  // kWaypointCount

  engine::BezierSpline* Bezier() const { return _bezier; }
  void SetBezier(engine::BezierSpline* bezier) { _bezier = bezier; }

  float GetSize() const;
  void GenerateNewPath() {}  // the spline is shaped in place; there is no path to build
  // Puts waypoint i (and spline point i, with both controls on it) on its rounded corner.
  void SetSpline();
  // The following control of even points and the preceding control of odd points onto the corner.
  void SetUpControlPoints();
  // The unrounded corner of waypoint i as (X, Z), and on which side it lies.
  glm::vec2 GetCorner(int waypointIndex, int& rightSide, int& upSide) const;

 protected:
  void Awake() override;

 private:
  bool Ready() const;  // logs what is missing

  engine::BezierSpline* _bezier = nullptr;
};

}  // namespace game
