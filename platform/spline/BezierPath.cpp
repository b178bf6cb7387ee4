/*
 * Keeps a closed loop of anchors and controls as one flat list and measures it lazily. Edits only
 * bump the version and mark the curve table stale; the next length, sample or vertex path query
 * rebuilds the table once, however many edits came before.
 */
#include "platform/spline/BezierPath.h"

#include "platform/core/Log.h"
#include "platform/spline/BezierVertexPath.h"

namespace engine {

BezierPath::BezierPath(std::vector<glm::vec3> points) : _points(std::move(points)) {
  // Rounds down to whole groups of three: 7 points leave a remainder of 1, so 6 are kept.
  const std::size_t whole = _points.size() - _points.size() % kPointsPerAnchor;
  if (whole != _points.size()) {
    Log::Errorf("bezier path: {} points is not anchors with two controls each; the last {} are left out",
                _points.size(), _points.size() - whole);
    _points.resize(whole);
  }
}

BezierPath BezierPath::Through(std::span<const glm::vec3> anchors) {
  std::vector<glm::vec3> points;
  points.reserve(anchors.size() * kPointsPerAnchor);
  const std::size_t n = anchors.size();
  for (std::size_t k = 0; k < n; ++k) {
    // The modulo joins the last anchor to the first. From x = 0 to x = 3 the controls land at 1
    // and 2.
    const glm::vec3 from = anchors[k], to = anchors[(k + 1) % n];
    points.push_back(from);
    points.push_back(from + (to - from) / 3.f);
    points.push_back(from + (to - from) * (2.f / 3.f));
  }
  return BezierPath(std::move(points));
}

int BezierPath::Wrap(int index) const {
  const int n = pointCount();
  if (n == 0) return 0;
  // In C++ the remainder takes the sign of the index, so negatives need n added: with 9 points, -1
  // stays -1 and becomes 8, while 10 becomes 1.
  const int wrapped = index % n;
  return wrapped < 0 ? wrapped + n : wrapped;
}

glm::vec3 BezierPath::GetPoint(int index) const {
  return _points.empty() ? glm::vec3(0.f) : _points[static_cast<std::size_t>(Wrap(index))];
}

void BezierPath::SetPoint(int index, glm::vec3 position) {
  if (_points.empty()) return;
  _points[static_cast<std::size_t>(Wrap(index))] = position;
  Changed();
}

void BezierPath::MovePoint(int index, glm::vec3 position) {
  if (_points.empty()) return;
  const int i = Wrap(index);
  const glm::vec3 offset = position - _points[static_cast<std::size_t>(i)];
  _points[static_cast<std::size_t>(i)] = position;
  if (i % kPointsPerAnchor == 0) {
    _points[static_cast<std::size_t>(Wrap(i + 1))] += offset;
    // Wrapping matters at anchor 0, whose preceding control is the last point in the list.
    _points[static_cast<std::size_t>(Wrap(i - 1))] += offset;
  }
  Changed();
}

void BezierPath::Changed() {
  ++_version;
  _dirty = true;
}

void BezierPath::Rebuild() const {
  _dirty = false;
  _curve.Clear();
  for (int k = 0; k < anchorCount(); ++k) {
    const int i = AnchorIndex(k);
    // For the last segment i + 3 equals the point count and wraps to anchor 0, closing the loop.
    _curve.AddSegment(GetPoint(i), GetPoint(i + 1), GetPoint(i + 2), GetPoint(i + 3));
  }
}

double BezierPath::length() const {
  if (_dirty) Rebuild();
  return _curve.length();
}

BezierCurve::Sample BezierPath::SampleAtDistance(double distance) const {
  if (_dirty) Rebuild();
  return _curve.SampleAtDistance(distance);
}

void BezierPath::BuildVertexPath(float spacing, BezierVertexPath& path) const {
  if (_dirty) Rebuild();
  path.Fill(_curve, spacing);
}

}  // namespace engine
