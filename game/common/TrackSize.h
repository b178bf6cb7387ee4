#pragma once
// The size of the road after a growth, as the track's OnSizeChange hands it to its listeners: the
// four extents in cells from the grid's centre, the circle the road is on, and how many sides have
// grown since the game began. Listeners take what they need from here instead of the track.

#include <cstdint>

#include <glm/vec2.hpp>

namespace game {

struct TrackSize {
  glm::ivec2 width{0};   // x: cells to the left side, y: cells to the right side
  glm::ivec2 height{0};  // x: cells to the top side, y: cells to the bottom side
  std::int32_t circle = 0;   // the circle the road is on after this growth
  std::int32_t growths = 0;  // side growths since the game began, this one included
};

}  // namespace game
