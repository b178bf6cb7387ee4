#pragma once
// A colour gradient over 0..1: colour keys at positions, blended linearly between neighbours and
// held flat before the first and after the last key. Progress bars colour their fill with it.

#include <vector>

#include <glm/vec4.hpp>

namespace game {

class ColorGradient {
 public:
  struct Key {
    float time = 0.f;  // 0..1
    glm::vec4 color{1.f};
  };

  ColorGradient() = default;
  // Keys in any order; they are sorted by time.
  explicit ColorGradient(std::vector<Key> keys);

  // The colour at `time`; white when there are no keys.
  glm::vec4 Evaluate(float time) const;
  const std::vector<Key>& keys() const { return _keys; }

 private:
  std::vector<Key> _keys;
};

}  // namespace game
