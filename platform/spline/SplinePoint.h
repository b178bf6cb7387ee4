#pragma once
// One control point of a Spline: where the curve passes, the two Bezier handles beside it and the
// per-point data a road mesh may read (colour, normal, size). Handles are absolute world positions,
// not offsets. The record is plain data; the two handle setters keep the handles consistent with
// the point's type, and assigning the fields directly stores exactly what is written.

#include <cstdint>

#include <glm/glm.hpp>

namespace engine {

enum class SplinePointType : std::uint8_t {
  Free,            // the two handles are independent (a corner is possible)
  Smooth,          // the handles stay on one line through the point; each keeps its own length
  SmoothMirrored,  // each handle is the mirror image of the other through the point
};

struct SplinePoint {
  SplinePointType type = SplinePointType::SmoothMirrored;
  glm::vec3 position{0.f};
  glm::vec4 color{1.f};
  glm::vec3 normal{0.f, 1.f, 0.f};
  float size = 1.f;
  glm::vec3 tangent{0.f};   // handle toward the previous point (world position)
  glm::vec3 tangent2{0.f};  // handle toward the next point (world position)

  // Place one handle; the other follows the type (mirrored, or turned onto the same line).
  void SetTangent(glm::vec3 handle);
  void SetTangent2(glm::vec3 handle);
  // Moves the point and both handles by the same amount, so the curve's shape at the point is kept.
  void SetPosition(glm::vec3 newPosition);

  bool operator==(const SplinePoint&) const = default;
};

}  // namespace engine
