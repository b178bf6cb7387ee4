#pragma once
// A car that rides a set arc length behind a leader. The train's engine carries the leading
// SplineWagon next to its SplineFollower; every car behind (hold, wagons, end marker) binds its own
// SplineWagon to it once, is given an offset (world units behind the leader along the spline) and
// applies it; from then on it keeps that distance every frame in LateUpdate, also across the
// loop's start and while the spline is being stretched. A wagon bound to another bound wagon rides
// behind that one (offsets add up). When its object also carries a SplinePositioner, the wagon
// places the object through it, so the two never disagree.

#include "platform/core/Component.h"
#include "platform/spline/Spline.h"
#include "platform/spline/SplineLink.h"
#include "platform/spline/SplinePlacement.h"

namespace engine {

class SplineFollower;
class SplinePositioner;

class SplineWagon : public Component {
 public:
  // Rides behind `leader` from now on; binding to itself or into a cycle is refused with an error.
  void Bind(SplineWagon& leader);
  SplineWagon* leader() const { return _leader.get(); }

  void SetOffset(float offset) { _offset = offset; }
  float offset() const { return _offset; }
  // Places the object `offset` behind the leader now, and keeps it there on later frames.
  void ApplyOffset();

  // The spline this car rides and its arc-length distance along it: the follower's on the leading
  // wagon, the leader's minus the offset (wrapped) on a bound one. Null when there is no ride.
  Spline* Locate(double& distance) const;

 protected:
  void LateUpdate() override;

 private:
  template <class T>
  friend class SplineLink;

  SplineFollower* Follower() const;      // the follower on this object, looked up when needed
  SplinePositioner* Positioner() const;  // the positioner on this object, looked up when needed
  void LookUpNeighbours() const;
  void Place(Spline& spline, double distance);

  SplineLink<SplineWagon> _leader;
  float _offset = 0.f;
  bool _applied = false;  // follows in LateUpdate only once told to apply its offset
  SplinePlacement _placed;
  mutable SplineLink<SplineFollower> _follower;
  mutable SplineLink<SplinePositioner> _positioner;
  mutable std::size_t _componentsSeen = 0;  // component count of the object at the last lookup
  SplineLinkAnchor _anchor;  // clears the links of the wagons bound to this one when it goes
};

}  // namespace engine
