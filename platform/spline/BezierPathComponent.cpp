/*
 * Passes edits on to the held path and counts them in a version of its own. SetPath replaces the
 * path together with its internal counter, so that counter could repeat a value a reader has
 * already seen.
 */
#include "platform/spline/BezierPathComponent.h"

#include <utility>

namespace engine {

void BezierPathComponent::SetPath(BezierPath path) {
  _path = std::move(path);
  ++_version;
}

void BezierPathComponent::SetPoint(int index, glm::vec3 position) {
  _path.SetPoint(index, position);
  ++_version;
}

void BezierPathComponent::MovePoint(int index, glm::vec3 position) {
  _path.MovePoint(index, position);
  ++_version;
}

}  // namespace engine
