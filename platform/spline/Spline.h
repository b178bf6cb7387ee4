#pragma once
// A closed cubic Bezier spline on a scene object: an ordered list of control points in world space
// (the object's own transform is not applied). Segment i runs from point i through its tangent2 and
// the tangent of point i + 1 to point i + 1; the last segment runs from the last point back to
// point 0, and counts as zero length when those two points coincide (the track keeps its last point
// equal to its first). Whoever builds the road (the track) edits the points; riders (follower,
// wagons, positioners) query positions by arc length or by fraction and watch version().
//
// Lengths come from a table of kSamplesPerSegment chords per segment (the BezierCurve every curve
// of the engine shares), rebuilt lazily on the first query after an edit (1-2 microseconds for 9
// points). Arc-length distances run from point 0
// along increasing point index; a fraction is distance / length(); both wrap around the loop.
// See docs/splines.md.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/spline/BezierCurve.h"
#include "platform/spline/SplineLink.h"
#include "platform/spline/SplinePoint.h"

namespace engine {

class Spline : public Component {
 public:
  static constexpr int kSamplesPerSegment = BezierCurve::kSamplesPerSegment;

  using Sample = BezierCurve::Sample;  // direction: the unit tangent toward increasing point index

  // ---- Control points (every edit bumps version() and raises OnChanged) --------------------------
  void SetPoints(std::vector<SplinePoint> points);
  const std::vector<SplinePoint>& points() const { return _points; }
  int pointCount() const { return static_cast<int>(_points.size()); }
  // Out-of-range indices are reported on the error log; the read then gives a default point.
  const SplinePoint& GetPoint(int index) const;
  void SetPoint(int index, const SplinePoint& point);  // stored exactly as given
  // Moves the point with both its handles (SplinePoint::SetPosition).
  void SetPointPosition(int index, glm::vec3 position);
  // Places tangent, then tangent2, each by the point's type: on a mirrored point tangent2 wins.
  void SetPointTangents(int index, glm::vec3 tangent, glm::vec3 tangent2);

  // Bumped by every edit; a rider that remembers it knows when to re-place itself.
  std::uint64_t version() const { return _version; }
  Event<> OnChanged;

  // ---- Queries (distances are arc lengths in world units; both forms wrap around the loop) -------
  double length() const;
  Sample SampleAtDistance(double distance) const;
  Sample SampleAtFraction(double fraction) const { return SampleAtDistance(FractionToDistance(fraction)); }
  glm::vec3 PositionAtDistance(double distance) const { return SampleAtDistance(distance).position; }
  glm::vec3 DirectionAtDistance(double distance) const { return SampleAtDistance(distance).direction; }
  glm::vec3 PositionAtFraction(double fraction) const { return SampleAtFraction(fraction).position; }
  glm::vec3 DirectionAtFraction(double fraction) const { return SampleAtFraction(fraction).direction; }

  // Fraction in [0, 1) <-> distance in [0, length()); a spline of length 0 maps everything to 0.
  double FractionToDistance(double fraction) const { return WrapFraction(fraction) * length(); }
  double DistanceToFraction(double distance) const;
  static double WrapFraction(double fraction);  // into [0, 1): 1.25 -> 0.25, -0.25 -> 0.75, 1 -> 0
  static double WrapDistance(double distance, double total);  // into [0, total) for total > 0

  // Puts `transform` at the given distance, facing along the spline with Y up (yaw per DESIGN.md).
  void Place(Transform& transform, double distance) const;
  // The rotation whose forward (0, 0, 1) is `direction`, with no roll.
  static glm::quat FacingRotation(glm::vec3 direction);

 private:
  template <class T>
  friend class SplineLink;

  int segmentCount() const { return pointCount() < 2 ? 0 : pointCount(); }  // closed: one per point
  bool ClosingSegmentIsEmpty() const;
  bool CheckIndex(int index, const char* what) const;
  void Changed();
  void Rebuild() const;

  std::vector<SplinePoint> _points;
  std::uint64_t _version = 0;
  // The segments with their length table, from point 0 along increasing index. Rebuilt when _dirty.
  mutable BezierCurve _curve;
  mutable bool _dirty = true;
  SplineLinkAnchor _anchor;  // clears the riders' links when the spline goes
};

}  // namespace engine
