#pragma once
// What the persistence manager needs of the grid when a scene starts: a fresh, empty grid before
// any record is made, and the grid's size, which a new record's vein lines take. GridSystem is the
// one implementation; the manager knows the grid through this and never its class.

#include <glm/vec2.hpp>

namespace game {

class IFieldGrid {
 public:
  virtual ~IFieldGrid() = default;
  virtual void Init() = 0;                  // replaces the grid with a fresh, empty one
  virtual glm::ivec2 GridSize() const = 0;  // cells along X and along Z
};

}  // namespace game
