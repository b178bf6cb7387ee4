#pragma once
// The square lattice of cells in the X-Z plane that holds the level's veins. It maps cell indices
// to world positions and back, keeps a value per cell (-1 empty, else the level of the vein there)
// and a reference to each vein, and answers whether the row or column beside a side of the track
// is clear. Owned by GridSystem; the resource spawner fills it and the track grows from its answers.

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {
class WorldText;
}

namespace game {

class DebugLines;
class GridSystem;
class GridVein;

class Grid {
 public:
  static constexpr int kEmpty = -1;  // the value of a cell without a vein

  Grid(int width, int height, float cellSize, glm::vec3 origin);

  // Centre of cell (x, y) on the ground.
  glm::vec3 GetWorldPosition(int x, int y) const;
  glm::vec3 GetWorldPositionFromCenter(int x, int y) const;
  void CenterIndex(int& x, int& y) const;
  // The cell a world position falls in (rounded down; may lie outside the grid).
  void GetXY(glm::vec3 worldPosition, int& x, int& y) const;

  void SetValue(int x, int y, int value);
  void SetValue(glm::vec3 worldPosition, int value);
  int GetValue(int x, int y) const;
  int GetValue(glm::vec3 worldPosition) const;

  // Outside the grid a write is ignored and a read gives none.
  void SetResource(int x, int y, GridVein* resourceVein);
  GridVein* GetResource(int x, int y) const;

  // Relative row or column; `width` and `height` are the track's extents.
  void SetInteractableTopSide(int topSideY, glm::ivec2 width);
  void SetInteractableSide(int sideX, glm::ivec2 height);
  bool CheckTopSide(int topSideY, glm::ivec2 width, int damageMultiplierStart, float maxDamageMultiplier,
                    int addIndex);
  bool CheckSide(int sideX, glm::ivec2 height, int damageMultiplierStart, float maxDamageMultiplier, int addIndex);
  void DestroyTopSide(int topSideY, glm::ivec2 width);
  void DestroySide(int sideX, glm::ivec2 height);

  // A debug label over every cell, made by the owning grid system, showing its value from then on.
  void CreateCells();
  engine::WorldText* GetText(int x, int y) const;
  // Whether CreateCells has run since the labels were last taken.
  bool labelled() const { return _labelled; }
  // Forgets every label and hands them over, for their owner to destroy.
  std::vector<engine::WorldText*> TakeTexts();

  // The grid system that makes the debug labels; without one CreateCells makes none.
  void SetOwner(GridSystem* owner) { _owner = owner; }
  // Where the side operations draw their debug lines; none draws nothing.
  void SetDebugLines(DebugLines* lines) { _debugLines = lines; }

  int width() const { return _width; }
  int height() const { return _height; }
  float cellSize() const { return _cellSize; }
  glm::vec3 origin() const { return _origin; }
  glm::ivec2 centerIndex() const { return _centerIndex; }

  int centerIndexAdd = 0;

 private:
  enum class Line { Row, Column };

  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < _width && y < _height; }
  std::size_t Index(int x, int y) const { return static_cast<std::size_t>(x) * _height + y; }
  // Cell `i` along a row (`line` fixed as the row) or a column (`line` fixed as the column).
  glm::ivec2 Cell(Line kind, int line, int i) const { return kind == Line::Row ? glm::ivec2(i, line) : glm::ivec2(line, i); }
  bool HasVein(glm::ivec2 cell) const { return GetValue(cell.x, cell.y) >= 0; }

  void SetInteractableLine(Line kind, int line, int from, int to);
  bool CheckLine(Line kind, int line, int countFrom, int countTo, int raiseFrom, int raiseTo,
                 int damageMultiplierStart, float maxDamageMultiplier);
  void DestroyLine(Line kind, int line, int from, int to);
  void DrawUp(glm::ivec2 cell, float length, bool blue, float seconds) const;

  int _width;
  int _height;
  float _cellSize;
  glm::vec3 _origin;
  glm::ivec2 _centerIndex;
  std::vector<int> gridArray;          // _width x _height, x major
  std::vector<GridVein*> resources;    // not owned
  std::vector<engine::WorldText*> texts;      // not owned; the labels live in the scene
  GridSystem* _owner = nullptr;
  DebugLines* _debugLines = nullptr;
  bool _labelled = false;
};

}  // namespace game
