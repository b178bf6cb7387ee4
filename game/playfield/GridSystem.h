#pragma once
// The scene component that owns the level's one Grid: it moves its own object so that the world
// origin lies at the grid's centre (or at its centre cell's centre), builds a fresh empty grid at creation and on every Init, and
// makes the grid's debug labels under its own object. The persistence manager calls Init at game
// start. Whoever builds a component that needs the grid hands it this system (PlayfieldBuilder
// gives it to the track); `instance` is only the door for code that has no other way in. Hold on
// to the GridSystem, not the Grid: Init replaces the Grid.

#include <memory>

#include <glm/vec3.hpp>

#include "game/persistence/IFieldGrid.h"
#include "game/playfield/Grid.h"
#include "platform/core/Component.h"
#include "platform/ui/UiDrawList.h"

namespace engine {
class Transform;
class WorldText;
}  // namespace engine

namespace game {

class GridSystem : public engine::Component, public IFieldGrid {
 public:
  static constexpr const char* kTextTemplate = "Text";  // the debug label template
  static constexpr float kTextHeight = 1.5f;            // labels float above the cell, over the veins

  GridSystem(int width, int height, float tileSize, bool centreCellOnOrigin = false)
      : width(width), height(height), tileSize(tileSize), centreCellOnOrigin(centreCellOnOrigin) {}

  // Logs "grid" and replaces the grid with a fresh, empty one.
  void Init() override;
  glm::ivec2 GridSize() const override { return {width, height}; }

  // A debug label from the "Text" template, 1.5 units above `position`, under this object; none
  // (with an error line) when the scene has no such template.
  engine::WorldText* CreateTextPro(glm::vec3 position);
  engine::WorldText* CreateTextPro(glm::vec3 position, engine::TextAlign alignment);
  // Destroys the current grid's debug labels.
  void ClearCells();

  Grid* grid() const { return _grid.get(); }
  void SetGrid(std::unique_ptr<Grid> grid) { _grid = std::move(grid); }

  int width;
  int height;
  float tileSize;
  // Off: the grid's own centre lies on the world origin (for an even width a cell corner). On: the
  // centre cell's centre does, so the rings around the track are centred on it for any width; the
  // game turns it on (docs/playfield.md). Read at creation and on every Init.
  bool centreCellOnOrigin;

  // The live grid system of the scene, cleared with it; for callers that were handed none.
  static inline GridSystem* instance = nullptr;

 protected:
  void Awake() override;

 private:
  void Create();

  std::unique_ptr<Grid> _grid;
};

}  // namespace game
