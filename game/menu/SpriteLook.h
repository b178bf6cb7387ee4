#pragma once
// One look of an interface image as the menu's configuration names it: a sprite name (the
// procedural sprites of docs/sprites.md; empty for a plain rounded quad) and the colour that tints
// it. The buy buttons switch between an active and an inactive look of each of their images.

#include <string>

#include <glm/vec4.hpp>

namespace game {

struct SpriteLook {
  std::string sprite;
  glm::vec4 color{1.f};

  bool operator==(const SpriteLook&) const = default;
};

}  // namespace game
