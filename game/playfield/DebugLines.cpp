/*
 * Draw stamps a line with its expiry time, and Live prunes the list as it is read.
 */
#include "game/playfield/DebugLines.h"

#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace game {

void DebugLines::Draw(glm::vec3 from, glm::vec3 to, glm::vec4 color, float seconds) {
  if (!enabled) return;
  _lines.push_back(DebugLine{from, to, color, _scene.time().time() + seconds});
}

const std::vector<DebugLine>& DebugLines::Live() {
  const double now = _scene.time().time();
  // Drawn at 10 for 2 seconds, a line is dropped from 12 on.
  std::erase_if(_lines, [now](const DebugLine& line) { return line.expiresAt <= now; });
  return _lines;
}

}  // namespace game
