#pragma once
// Lines drawn in the world for a while as a debugging aid (the grid marks the cells its side
// operations visit). A per-scene system (scene.System<DebugLines>()); it records the lines with
// their colour and the game time they expire at, and PlayfieldDebugDraw draws the live ones.
// Off by default, so recording costs nothing in play; PlayfieldBuilder switches it on for
// --debug or the playfield settings' debugLines.

#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {
class Scene;
}

namespace game {

struct DebugLine {
  glm::vec3 from{0.f}, to{0.f};
  glm::vec4 color{1.f};
  double expiresAt = 0.0;  // game time in seconds
};

class DebugLines {
 public:
  static constexpr glm::vec4 kBlue{0.f, 0.f, 1.f, 1.f};
  static constexpr glm::vec4 kRed{1.f, 0.f, 0.f, 1.f};

  explicit DebugLines(engine::Scene& scene) : _scene(scene) {}

  bool enabled = false;  // switched on by PlayfieldBuilder or a test

  // A line from `from` to `to` that lasts `seconds` of game time; ignored while disabled.
  void Draw(glm::vec3 from, glm::vec3 to, glm::vec4 color, float seconds);
  // The lines that have not expired yet; expired ones are dropped here.
  const std::vector<DebugLine>& Live();
  // Changes whenever a line is added or dropped, so a drawer rebuilds only then.
  unsigned version() const { return _version; }

 private:
  engine::Scene& _scene;
  std::vector<DebugLine> _lines;
  unsigned _version = 0;
};

}  // namespace game
