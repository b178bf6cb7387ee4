#pragma once
// A closed Bezier path whose points sit in one list: anchor 0, control, control, anchor 1, control,
// control, ... Anchor k is point 3k; its following control is 3k + 1 and its preceding control
// 3k - 1, wrapping, so segment k runs from point 3k through 3k + 1 and 3k + 2 to point 3k + 3 (the
// last one back to anchor 0). Points are world positions in full 3D. Lengths and positions come
// from the engine's shared BezierCurve table, rebuilt on the first query after an edit. The
// BezierPathComponent holds one in a scene; the track builders shape it.

#include <cstdint>
#include <span>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/spline/BezierCurve.h"

namespace engine {

class BezierVertexPath;

class BezierPath {
 public:
  static constexpr int kPointsPerAnchor = 3;  // the anchor and its following two controls

  BezierPath() = default;
  // The flat list as it stands; a count that is not a multiple of 3 is cut down to one, with an
  // error line (a closed path has exactly two controls per anchor).
  explicit BezierPath(std::vector<glm::vec3> points);
  // A closed path through `anchors` with straight segments: each control a third of the way to
  // the neighbouring anchor, so the path is the polygon until its controls are moved.
  static BezierPath Through(std::span<const glm::vec3> anchors);

  int pointCount() const { return static_cast<int>(_points.size()); }
  int anchorCount() const { return pointCount() / kPointsPerAnchor; }
  // Indices wrap around the closed list, so -1 is the last control.
  int Wrap(int index) const;
  static int AnchorIndex(int anchor) { return anchor * kPointsPerAnchor; }
  int FollowingControl(int anchor) const { return Wrap(anchor * kPointsPerAnchor + 1); }
  int PrecedingControl(int anchor) const { return Wrap(anchor * kPointsPerAnchor - 1); }

  glm::vec3 GetPoint(int index) const;  // wraps; the origin on an empty path
  const std::vector<glm::vec3>& points() const { return _points; }
  // Stores the point exactly as given.
  void SetPoint(int index, glm::vec3 position);
  // Moves a point; an anchor takes its two controls along by the same offset, so the shape of the
  // path at the anchor is kept.
  void MovePoint(int index, glm::vec3 position);

  // Bumped by every edit.
  std::uint64_t version() const { return _version; }

  // Arc lengths in world units from anchor 0 along increasing index; distances wrap.
  double length() const;
  BezierCurve::Sample SampleAtDistance(double distance) const;
  glm::vec3 PointAtDistance(double distance) const { return SampleAtDistance(distance).position; }

  // Fills `path` with vertices spaced about `spacing` apart along the whole loop.
  void BuildVertexPath(float spacing, BezierVertexPath& path) const;

 private:
  void Changed();
  void Rebuild() const;

  std::vector<glm::vec3> _points;
  std::uint64_t _version = 0;
  mutable BezierCurve _curve;
  mutable bool _dirty = true;
};

}  // namespace engine
