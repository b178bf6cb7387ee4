/*
 * Stores the ride as a fraction and turns it into a distance only when placing, so an edit that
 * changes the spline's length leaves the follower at the same share of the loop.
 */
#include "platform/spline/SplineFollower.h"

namespace engine {

void SplineFollower::SetSpline(Spline* spline) {
  _spline.Set(spline);
  PlaceNow();
}

void SplineFollower::Move(double distance) {
  Spline* spline = _spline.get();
  if (!spline) return;
  const double total = spline->length();
  // Guards the division below; written as a negated test, it also stops on a NaN length.
  if (!(total > 0.0)) return;
  _fraction = Spline::WrapFraction(_fraction + distance / total);
  PlaceNow();
}

void SplineFollower::SetFraction(double fraction) {
  _fraction = Spline::WrapFraction(fraction);
  PlaceNow();
}

double SplineFollower::distance() const {
  const Spline* spline = _spline.get();
  return spline ? _fraction * spline->length() : 0.0;
}

void SplineFollower::PlaceNow() {
  if (const Spline* spline = _spline.get()) _placed.Place(*spline, distance(), transform());
}

void SplineFollower::LateUpdate() {
  const Spline* spline = _spline.get();
  if (spline && !_placed.Current(*spline, distance(), transform())) PlaceNow();
}

}  // namespace engine
