#include "game/playfield/Grid.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/playfield/DebugLines.h"
#include "game/playfield/GridSystem.h"
#include "game/playfield/GridVein.h"
#include "platform/core/Log.h"
#include "platform/render/WorldText.h"

namespace game {

namespace {
constexpr float kWakeLineLength = 6.f;    // units up from a cell woken as part of the next ring
constexpr float kWakeLineSeconds = 5.f;   // long enough to watch a whole growth
constexpr float kCountLineLength = 3.f;   // units up from a vein counted by a side check
constexpr float kCountLineSeconds = 2.f;  // a check repeats after every removal, so shorter
constexpr int kWakeMargin = 2;            // a woken row or column reaches past the corners
constexpr int kRaiseMargin = 1;           // the multiplier step also reaches the corner cells
}  // namespace

Grid::Grid(int width, int height, float cellSize, glm::vec3 origin)
    : _width(std::max(width, 0)), _height(std::max(height, 0)), _cellSize(cellSize), _origin(origin) {
  centerIndexAdd = _width / 2;  // the grid is used square: the height plays no part
  _centerIndex = glm::ivec2(centerIndexAdd, centerIndexAdd);
  const std::size_t cells = static_cast<std::size_t>(_width) * _height;
  gridArray.assign(cells, kEmpty);
  resources.assign(cells, nullptr);
  texts.assign(cells, nullptr);
}

glm::vec3 Grid::GetWorldPosition(int x, int y) const {
  // The height is the grid's own: a cell centre lies on the ground the grid sits on.
  return glm::vec3(_origin.x + x * _cellSize + _cellSize / 2, _origin.y, _origin.z + y * _cellSize + _cellSize / 2);
}

glm::vec3 Grid::GetWorldPositionFromCenter(int x, int y) const {
  return GetWorldPosition(x + _centerIndex.x, y + _centerIndex.y);
}

void Grid::CenterIndex(int& x, int& y) const {
  x += _centerIndex.x;
  y += _centerIndex.y;
}

void Grid::GetXY(glm::vec3 worldPosition, int& x, int& y) const {
  x = static_cast<int>(std::floor((worldPosition.x - _origin.x) / _cellSize));
  y = static_cast<int>(std::floor((worldPosition.z - _origin.z) / _cellSize));
}

void Grid::SetValue(int x, int y, int value) {
  if (!Inside(x, y)) return;
  gridArray[Index(x, y)] = value;
  if (engine::WorldText* label = texts[Index(x, y)]) label->text = std::to_string(value);
}

void Grid::SetValue(glm::vec3 worldPosition, int value) {
  int x = 0, y = 0;
  GetXY(worldPosition, x, y);
  SetValue(x, y, value);
}

int Grid::GetValue(int x, int y) const { return Inside(x, y) ? gridArray[Index(x, y)] : kEmpty; }

int Grid::GetValue(glm::vec3 worldPosition) const {
  int x = 0, y = 0;
  GetXY(worldPosition, x, y);
  return GetValue(x, y);
}

void Grid::SetResource(int x, int y, GridVein* resourceVein) {
  if (Inside(x, y)) resources[Index(x, y)] = resourceVein;
}

GridVein* Grid::GetResource(int x, int y) const { return Inside(x, y) ? resources[Index(x, y)] : nullptr; }

engine::WorldText* Grid::GetText(int x, int y) const { return Inside(x, y) ? texts[Index(x, y)] : nullptr; }

std::vector<engine::WorldText*> Grid::TakeTexts() {
  std::vector<engine::WorldText*> taken;
  for (engine::WorldText*& label : texts) {
    if (label) taken.push_back(label);
    label = nullptr;
  }
  _labelled = false;
  return taken;
}

// ---- Side operations -------------------------------------------------------------------------

void Grid::SetInteractableTopSide(int topSideY, glm::ivec2 width) {
  const int r = topSideY + centerIndexAdd;
  if (r < 0 || r >= _height) return;
  SetInteractableLine(Line::Row, r, centerIndexAdd - width.x - kWakeMargin, centerIndexAdd + width.y + kWakeMargin);
}

void Grid::SetInteractableSide(int sideX, glm::ivec2 height) {
  const int c = sideX + centerIndexAdd;
  if (c < 0 || c >= _width) return;
  SetInteractableLine(Line::Column, c, centerIndexAdd - height.y - kWakeMargin,
                      centerIndexAdd + height.x + kWakeMargin);
}

void Grid::SetInteractableLine(Line kind, int line, int from, int to) {
  for (int i = from; i <= to; ++i) {
    const glm::ivec2 cell = Cell(kind, line, i);
    if (!Inside(cell.x, cell.y)) continue;
    DrawUp(cell, kWakeLineLength, true, kWakeLineSeconds);
    if (!HasVein(cell)) continue;
    if (GridVein* vein = resources[Index(cell.x, cell.y)]) vein->SetInteractable();
  }
}

bool Grid::CheckTopSide(int topSideY, glm::ivec2 width, int damageMultiplierStart, float maxDamageMultiplier,
                        int addIndex) {
  const int r = topSideY + centerIndexAdd;
  if (r < 1 || r >= _height - 1) return false;  // border rows are never sides
  return CheckLine(Line::Row, r, centerIndexAdd - width.x - addIndex, centerIndexAdd + width.y + addIndex,
                   centerIndexAdd - width.x - kRaiseMargin, centerIndexAdd + width.y + kRaiseMargin,
                   damageMultiplierStart, maxDamageMultiplier);
}

bool Grid::CheckSide(int sideX, glm::ivec2 height, int damageMultiplierStart, float maxDamageMultiplier,
                     int addIndex) {
  const int c = sideX + centerIndexAdd;
  if (c < 1 || c >= _width - 1) return false;  // border columns are never sides
  // Rows run from the bottom extent up to the top extent.
  return CheckLine(Line::Column, c, centerIndexAdd - height.y - addIndex, centerIndexAdd + height.x + addIndex,
                   centerIndexAdd - height.y - kRaiseMargin, centerIndexAdd + height.x + kRaiseMargin,
                   damageMultiplierStart, maxDamageMultiplier);
}

bool Grid::CheckLine(Line kind, int line, int countFrom, int countTo, int raiseFrom, int raiseTo,
                     int damageMultiplierStart, float maxDamageMultiplier) {
  // Cells beyond the grid count as empty: a range reaching past the border reads nothing there.
  int n = 0;
  for (int i = countFrom; i <= countTo; ++i) {
    const glm::ivec2 cell = Cell(kind, line, i);
    if (!HasVein(cell)) continue;
    ++n;
    if (kind == Line::Row) DrawUp(cell, kCountLineLength, false, kCountLineSeconds);
  }
  const bool clear = n == 0;
  if (n > damageMultiplierStart) return clear;

  // One vein left takes the full multiplier; the more are left, the closer it stays to 1.
  float t = 0.f;
  if (damageMultiplierStart > 0) t = std::clamp(static_cast<float>(n - 1) / damageMultiplierStart, 0.f, 1.f);
  const float m = maxDamageMultiplier + (1.f - maxDamageMultiplier) * t;
  for (int i = raiseFrom; i <= raiseTo; ++i) {
    const glm::ivec2 cell = Cell(kind, line, i);
    if (!HasVein(cell)) continue;
    GridVein* vein = resources[Index(cell.x, cell.y)];
    if (vein && vein->damageMultiplier < m) vein->damageMultiplier = m;
  }
  return clear;
}

void Grid::DestroyTopSide(int topSideY, glm::ivec2 width) {
  const int r = topSideY + centerIndexAdd;
  if (r <= 0 || r >= _height - 1) return;
  DestroyLine(Line::Row, r, centerIndexAdd - width.x, centerIndexAdd + width.y);
}

void Grid::DestroySide(int sideX, glm::ivec2 height) {
  const int c = sideX + centerIndexAdd;
  if (c <= 0 || c >= _width - 1) return;
  DestroyLine(Line::Column, c, centerIndexAdd - height.y, centerIndexAdd + height.x);
}

void Grid::DestroyLine(Line kind, int line, int from, int to) {
  for (int i = from; i <= to; ++i) {
    const glm::ivec2 cell = Cell(kind, line, i);
    if (!HasVein(cell)) continue;
    if (GridVein* vein = resources[Index(cell.x, cell.y)]) vein->ClearDestroy();
  }
}

void Grid::DrawUp(glm::ivec2 cell, float length, bool blue, float seconds) const {
  if (!_debugLines) return;
  const glm::vec3 from = GetWorldPosition(cell.x, cell.y);
  _debugLines->Draw(from, from + glm::vec3(0.f, length, 0.f), blue ? DebugLines::kBlue : DebugLines::kRed, seconds);
}

// ---- Debug labels ----------------------------------------------------------------------------

void Grid::CreateCells() {
  _labelled = true;
  if (!_owner) {
    engine::Log::Error("grid: no grid system to make the debug labels with");
    return;
  }
  for (int x = 0; x < _width; ++x) {
    for (int y = 0; y < _height; ++y) {
      if (texts[Index(x, y)]) continue;  // already labelled
      engine::WorldText* label = _owner->CreateTextPro(GetWorldPosition(x, y));
      if (!label) return;  // no template: the scene has said so once, the other cells would repeat it
      texts[Index(x, y)] = label;
      label->text = std::to_string(gridArray[Index(x, y)]);  // -1 on a fresh grid
    }
  }
}

}  // namespace game
