/*
 * Locate climbs the leader links to the wagon that has no leader, takes the distance from the
 * follower on its object, and subtracts each offset on the way back. Place then writes the result
 * through the object's positioner, or straight to the transform if it has none. LateUpdate does
 * nothing until the wagon has a leader and ApplyOffset has run.
 */
#include "platform/spline/SplineWagon.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/spline/SplineFollower.h"
#include "platform/spline/SplinePositioner.h"

namespace engine {

void SplineWagon::Bind(SplineWagon& leader) {
  // Locate recurses along these links, so a cycle would never end.
  for (const SplineWagon* w = &leader; w; w = w->leader()) {
    if (w == this) {
      Log::Errorf("spline wagon '{}': cannot ride behind '{}', that would make a cycle", gameObject().name(),
                  leader.gameObject().name());
      return;
    }
  }
  _leader.Set(&leader);
}

Spline* SplineWagon::Locate(double& distance) const {
  distance = 0.0;
  if (const SplineWagon* leader = _leader.get()) {
    double ahead = 0.0;
    Spline* spline = leader->Locate(ahead);
    if (!spline) return nullptr;
    const double total = spline->length();
    if (!(total > 0.0)) return spline;
    // A leader at 2 with offset 5 on a loop of 100 gives -3, which wraps to 97.
    distance = Spline::WrapDistance(ahead - static_cast<double>(_offset), total);
    return spline;
  }
  if (const SplineFollower* follower = Follower()) {
    distance = follower->distance();
    return follower->spline();
  }
  return nullptr;
}

void SplineWagon::ApplyOffset() {
  _applied = true;
  double distance = 0.0;
  if (Spline* spline = Locate(distance)) Place(*spline, distance);
}

void SplineWagon::LateUpdate() {
  if (!_applied || !_leader.get()) return;
  double distance = 0.0;
  Spline* spline = Locate(distance);
  if (spline && !_placed.Current(*spline, distance, transform())) Place(*spline, distance);
}

void SplineWagon::Place(Spline& spline, double distance) {
  if (SplinePositioner* positioner = Positioner()) {
    if (positioner->spline() != &spline) positioner->SetSpline(&spline);
    positioner->SetFraction(spline.DistanceToFraction(distance));
    // Recorded after the positioner has written, so the stored transform version includes that
    // write and the next LateUpdate finds the placement current.
    _placed.Record(spline, distance, transform());
  } else {
    _placed.Place(spline, distance, transform());
  }
}

SplineFollower* SplineWagon::Follower() const {
  LookUpNeighbours();
  return _follower.get();
}

SplinePositioner* SplineWagon::Positioner() const {
  LookUpNeighbours();
  return _positioner.get();
}

void SplineWagon::LookUpNeighbours() const {
  // Components come and go rarely; a changed count is the cue to look again.
  const std::size_t count = gameObject().components().size();
  if (count == _componentsSeen) return;
  _componentsSeen = count;
  _follower.Set(gameObject().GetComponent<SplineFollower>());
  _positioner.Set(gameObject().GetComponent<SplinePositioner>());
}

}  // namespace engine
