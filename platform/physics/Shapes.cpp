#include "platform/physics/Shapes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {
constexpr float kParallel = 1e-6f;  // |cos| below this counts as parallel: avoids dividing by ~0
}

Aabb OrientedBox::Bounds() const {
  // Each world axis extends by the box's half-extents projected onto it.
  const glm::vec3 reach = glm::abs(axes[0]) * halfExtents.x + glm::abs(axes[1]) * halfExtents.y +
                          glm::abs(axes[2]) * halfExtents.z;
  return {centre - reach, centre + reach};
}

glm::vec3 OrientedBox::ClosestPoint(glm::vec3 point) const {
  const glm::vec3 local = glm::transpose(axes) * (point - centre);
  return centre + axes * glm::clamp(local, -halfExtents, halfExtents);
}

bool Overlap(const OrientedBox& a, const OrientedBox& b) {
  // Ericson, Real-Time Collision Detection 4.4.1: the boxes are disjoint if and only if one of
  // the 3 + 3 face axes or the 9 edge-edge cross products separates them.
  glm::mat3 r, absR;  // r[i][j] = a's axis i dotted with b's axis j
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      r[i][j] = glm::dot(a.axes[i], b.axes[j]);
      absR[i][j] = std::abs(r[i][j]) + kParallel;  // keeps near-parallel edge axes from false "separated"
    }
  const glm::vec3 d = b.centre - a.centre;
  const glm::vec3 t{glm::dot(d, a.axes[0]), glm::dot(d, a.axes[1]), glm::dot(d, a.axes[2])};
  const glm::vec3& ea = a.halfExtents;
  const glm::vec3& eb = b.halfExtents;

  for (int i = 0; i < 3; ++i) {  // a's face axes
    const float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
    if (std::abs(t[i]) > ea[i] + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {  // b's face axes
    const float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
    if (std::abs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) > ra + eb[j]) return false;
  }
  for (int i = 0; i < 3; ++i) {  // a's axis i crossed with b's axis j
    const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      const float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
      const float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
      if (std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > ra + rb) return false;
    }
  }
  return true;
}

bool Overlap(const OrientedBox& box, const Sphere& sphere) {
  const glm::vec3 offset = box.ClosestPoint(sphere.centre) - sphere.centre;
  return glm::dot(offset, offset) <= sphere.radius * sphere.radius;
}

bool Overlap(const Sphere& a, const Sphere& b) {
  const glm::vec3 offset = a.centre - b.centre;
  const float reach = a.radius + b.radius;
  return glm::dot(offset, offset) <= reach * reach;
}

std::optional<float> RayEnter(glm::vec3 origin, glm::vec3 direction, float maxDistance, const OrientedBox& box) {
  // Slabs in the box's own frame.
  const glm::mat3 toLocal = glm::transpose(box.axes);
  const glm::vec3 o = toLocal * (origin - box.centre);
  const glm::vec3 d = toLocal * direction;
  float enter = -std::numeric_limits<float>::infinity();
  float exit = std::numeric_limits<float>::infinity();
  for (int i = 0; i < 3; ++i) {
    const float e = box.halfExtents[i];
    if (std::abs(d[i]) < kParallel) {
      if (o[i] < -e || o[i] > e) return std::nullopt;  // parallel to the slab and outside it
      continue;
    }
    float t0 = (-e - o[i]) / d[i];
    float t1 = (e - o[i]) / d[i];
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    exit = std::min(exit, t1);
    if (enter > exit) return std::nullopt;
  }
  if (enter < 0.f || enter > maxDistance) return std::nullopt;  // starts inside, behind, or too far
  return enter;
}

std::optional<float> RayEnter(glm::vec3 origin, glm::vec3 direction, float maxDistance, const Sphere& sphere) {
  const glm::vec3 m = origin - sphere.centre;
  const float c = glm::dot(m, m) - sphere.radius * sphere.radius;
  if (c < 0.f) return std::nullopt;  // starts inside
  const float b = glm::dot(m, direction);
  if (b > 0.f) return std::nullopt;  // outside and pointing away
  const float disc = b * b - c;
  if (disc < 0.f) return std::nullopt;
  const float t = std::max(0.f, -b - std::sqrt(disc));
  if (t > maxDistance) return std::nullopt;
  return t;
}

}  // namespace engine
