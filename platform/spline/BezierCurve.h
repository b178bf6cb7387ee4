#pragma once
// The arc-length table and sampling that every Bezier curve of the engine shares: a chain of cubic
// segments, each measured with kSamplesPerSegment chords into one cumulative table, so a distance
// along the chain finds its segment and parameter with one binary search. The road Spline, the
// closed BezierPath and the BezierSpline of independent points each describe their segments and
// hand them to one of these; they decide when to rebuild it. Plain data, no scene.
//
// Clear and re-adding the same number of segments reuses the arrays' storage, so rebuilding a
// curve after an edit allocates nothing once it has been built once.

#include <vector>

#include <glm/vec3.hpp>

namespace engine {

class BezierCurve {
 public:
  static constexpr int kSamplesPerSegment = 32;  // chord error on a quarter-turn corner ~1e-4 of its length

  struct Sample {
    glm::vec3 position{0.f};
    glm::vec3 direction{0.f, 0.f, 1.f};  // unit tangent toward increasing distance
  };

  // B(t) = a + t (b + t (c + t d)), the power form of the segment p0, c1, c2, p3.
  struct Cubic {
    glm::vec3 a{0.f}, b{0.f}, c{0.f}, d{0.f};
    static Cubic FromControls(glm::vec3 p0, glm::vec3 c1, glm::vec3 c2, glm::vec3 p3);
    glm::vec3 At(float t) const { return a + t * (b + t * (c + t * d)); }
    glm::vec3 Derivative(float t) const { return b + t * (2.f * c + 3.f * t * d); }
  };

  // Starts a new chain, keeping the storage.
  void Clear();
  void AddSegment(glm::vec3 p0, glm::vec3 c1, glm::vec3 c2, glm::vec3 p3);
  // A segment of no length that distances never land in (a closing point that repeats the first).
  void AddEmptySegment();

  int segmentCount() const { return static_cast<int>(_segments.size()); }
  double length() const { return _cumulative.back(); }

  // Wraps `distance` into [0, length()) and evaluates the segment there, so positions lie exactly
  // on the curve. No segments: the origin facing +Z; length 0: the first segment's start.
  Sample SampleAtDistance(double distance) const;

  static double WrapDistance(double distance, double total);  // into [0, total) for total > 0

 private:
  std::vector<Cubic> _segments;
  // Cumulative chord length at every sample: entry s * kSamplesPerSegment + k is the length from
  // the chain's start to segment s at t = k / kSamplesPerSegment; entry 0 is 0.
  std::vector<float> _cumulative{0.f};
};

}  // namespace engine
