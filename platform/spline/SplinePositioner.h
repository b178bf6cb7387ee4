#pragma once
// Holds its object at a fixed fraction 0..1 of a Spline's length, facing along the spline. The
// spline can be given later (stations get theirs once the track is built); the object is placed
// when the spline or the fraction is set, and again in LateUpdate whenever the spline has been
// edited (or the object was moved away). A SplineWagon on the same object drives its positioner.

#include "platform/core/Component.h"
#include "platform/spline/Spline.h"
#include "platform/spline/SplineLink.h"
#include "platform/spline/SplinePlacement.h"

namespace engine {

class SplinePositioner : public Component {
 public:
  void SetSpline(Spline* spline);  // places the object at once; null detaches
  Spline* spline() const { return _spline.get(); }
  void SetFraction(double fraction);  // wrapped into [0, 1); places the object at once
  double fraction() const { return _fraction; }
  void Rebuild();  // places the object now

 protected:
  void LateUpdate() override;

 private:
  template <class T>
  friend class SplineLink;

  SplineLink<Spline> _spline;
  double _fraction = 0.0;
  SplinePlacement _placed;
  SplineLinkAnchor _anchor;  // clears a wagon's link to this positioner when it goes
};

}  // namespace engine
