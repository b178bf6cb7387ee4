#pragma once
// Holds a closed BezierPath on a scene object, the path a track builder shapes and a road builder
// and the part movers read. Every edit goes through it, so version() tells a reader (the road
// builder) whether to rebuild; a path given whole with SetPath counts as an edit too.

#include <cstdint>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/spline/BezierPath.h"

namespace engine {

class BezierPathComponent : public Component {
 public:
  const BezierPath& path() const { return _path; }
  void SetPath(BezierPath path);
  void SetPoint(int index, glm::vec3 position);   // BezierPath::SetPoint
  void MovePoint(int index, glm::vec3 position);  // BezierPath::MovePoint: an anchor takes its controls

  std::uint64_t version() const { return _version; }

 private:
  BezierPath _path;
  std::uint64_t _version = 0;
};

}  // namespace engine
