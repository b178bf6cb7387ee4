/*
 * Orders the colour keys once, at construction, so that sampling can walk them forward and blend
 * the first pair that encloses the time.
 */
#include "game/ui/ColorGradient.h"

#include <algorithm>

#include <glm/common.hpp>

namespace game {

ColorGradient::ColorGradient(std::vector<Key> keys) : _keys(std::move(keys)) {
  // Stable, so keys sharing a time keep their given order and make a hard colour step there.
  std::stable_sort(_keys.begin(), _keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

glm::vec4 ColorGradient::Evaluate(float time) const {
  if (_keys.empty()) return glm::vec4(1.f);
  if (time <= _keys.front().time) return _keys.front().color;
  for (std::size_t i = 1; i < _keys.size(); ++i) {
    const Key& next = _keys[i];
    if (time > next.time) continue;
    const Key& prev = _keys[i - 1];
    const float span = next.time - prev.time;
    const float t = span > 0.f ? (time - prev.time) / span : 1.f;
    return glm::mix(prev.color, next.color, t);
  }
  return _keys.back().color;
}

}  // namespace game
