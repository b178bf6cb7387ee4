/*
 * Both setters place the object at once, and LateUpdate does so again only when the recorded
 * placement no longer matches.
 */
#include "platform/spline/SplinePositioner.h"

namespace engine {

void SplinePositioner::SetSpline(Spline* spline) {
  _spline.Set(spline);
  Rebuild();
}

void SplinePositioner::SetFraction(double fraction) {
  _fraction = Spline::WrapFraction(fraction);
  Rebuild();
}

// Without a spline nothing moves; the stored fraction takes effect once SetSpline supplies one.
void SplinePositioner::Rebuild() {
  if (const Spline* spline = _spline.get()) _placed.Place(*spline, spline->FractionToDistance(_fraction), transform());
}

void SplinePositioner::LateUpdate() {
  const Spline* spline = _spline.get();
  if (spline && !_placed.Current(*spline, spline->FractionToDistance(_fraction), transform())) Rebuild();
}

}  // namespace engine
