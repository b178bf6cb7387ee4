#include "platform/spline/SplinePoint.h"

namespace engine {

namespace {

// The handle opposite `placed` for the point's type; `other` is the current opposite handle.
glm::vec3 Opposite(SplinePointType type, glm::vec3 position, glm::vec3 placed, glm::vec3 other) {
  const glm::vec3 arm = placed - position;
  switch (type) {
    case SplinePointType::Free:
      return other;
    case SplinePointType::SmoothMirrored:
      return position - arm;
    case SplinePointType::Smooth: {
      const float armLength = glm::length(arm);
      if (armLength <= 0.f) return other;  // no direction to align to
      return position - arm * (glm::length(other - position) / armLength);
    }
  }
  return other;
}

}  // namespace

void SplinePoint::SetTangent(glm::vec3 handle) {
  tangent = handle;
  tangent2 = Opposite(type, position, tangent, tangent2);
}

void SplinePoint::SetTangent2(glm::vec3 handle) {
  tangent2 = handle;
  tangent = Opposite(type, position, tangent2, tangent);
}

void SplinePoint::SetPosition(glm::vec3 newPosition) {
  const glm::vec3 delta = newPosition - position;
  position = newPosition;
  tangent += delta;
  tangent2 += delta;
}

}  // namespace engine
