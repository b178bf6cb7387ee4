#pragma once
// Rides a Spline: keeps a position along it as a fraction 0..1 of its length (double precision),
// moves by world distances with Move (forward = increasing point index), wrapping around the closed
// loop, and places its own object there, facing along the spline. The train's engine carries one;
// the cars behind bind their SplineWagon to the SplineWagon on the same object. When the spline is
// edited the follower keeps its fraction and is re-placed in LateUpdate.

#include "platform/core/Component.h"
#include "platform/spline/Spline.h"
#include "platform/spline/SplineLink.h"
#include "platform/spline/SplinePlacement.h"

namespace engine {

class SplineFollower : public Component {
 public:
  // Places the object on the new spline at the current fraction; null detaches.
  void SetSpline(Spline* spline);
  Spline* spline() const { return _spline.get(); }

  // Moves by an arc length in world units (negative goes back); nothing moves on a spline of length 0.
  void Move(double distance);
  double fraction() const { return _fraction; }  // in [0, 1)
  void SetFraction(double fraction);              // wrapped into [0, 1): 1.25 -> 0.25
  double distance() const;                         // fraction × the spline's length

 protected:
  void LateUpdate() override;

 private:
  template <class T>
  friend class SplineLink;

  void PlaceNow();

  SplineLink<Spline> _spline;
  double _fraction = 0.0;
  SplinePlacement _placed;
  SplineLinkAnchor _anchor;  // clears the wagons' links to this follower when it goes
};

}  // namespace engine
