#pragma once
// The scene component that owns the level's one Grid: it moves its own object so that the world
// origin lies at the grid's centre, builds a fresh empty grid at creation and on every Init, and
// publishes itself in `instance`. The persistence manager calls Init at game start; the resource
// spawner, the track and the veins reach the grid through `instance`. Hold on to the GridSystem,
// not the Grid: Init replaces the Grid.

#include <memory>

#include <glm/vec3.hpp>

#include "game/playfield/Grid.h"
#include "platform/core/Component.h"
#include "platform/ui/UiDrawList.h"

namespace engine {
class Transform;
class WorldText;
}  // namespace engine

namespace game {



class GridSystem : public engine::Component {
 public:
  static constexpr const char* kTextTemplate = "Text";  // the debug label template
  static constexpr float kTextHeight = 1.5f;            // labels float above the cell, over the veins

  GridSystem(int width, int height, float tileSize) : width(width), height(height), tileSize(tileSize) {}

  // Logs "grid" and replaces the grid with a fresh, empty one.
  void Init();

  static engine::WorldText* CreateTextPro(glm::vec3 position);
  static engine::WorldText* CreateTextPro(glm::vec3 position, engine::TextAlign alignment);
  void ClearCells();

  Grid* grid() const { return _grid.get(); }
  void SetGrid(std::unique_ptr<Grid> grid) { _grid = std::move(grid); }

  int width;
  int height;
  float tileSize;

  static inline GridSystem* instance = nullptr;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Create();

  static inline engine::Transform* _parent = nullptr;  // where the debug labels are created
  std::unique_ptr<Grid> _grid;
};

}  // namespace game
