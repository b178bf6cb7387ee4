/*
 * Turns pointer input and panel commands into edits of two things that must agree: the layout in
 * level, which is what gets saved, and the veins the spawner puts on the grid. Each frame Update
 * refits the view, finds the cell under the pointer, refreshes hover and cursor, and then paints
 * or erases. Paint and Erase change the field first, then the layout, then the cell's label.
 * Operations that lay the whole field out again finish with a full Relabel. Results go through
 * SetStatus, which the toolbar reads back.
 */
#include "game/editor/LevelEditor.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/common.hpp>

#include "game/editor/EditorView.h"
#include "game/playfield/Grid.h"
#include "game/playfield/GridSystem.h"
#include "game/resources/EditorSpawner.h"
#include "game/resources/ResourceVein.h"
#include "game/resources/VeinTemplates.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/WorldText.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace game {

namespace {
constexpr float kLabelSize = 0.8f;        // world units: about two thirds of a cell, read from above
constexpr float kBrightVein = 0.5f;       // a vein brighter than this gets a dark id
constexpr glm::vec4 kDarkLabel{0.05f, 0.05f, 0.08f, 1.f};
constexpr glm::vec4 kLightLabel{1.f, 1.f, 1.f, 1.f};
constexpr glm::vec4 kCursorPaint{1.f, 1.f, 1.f, 0.15f};
constexpr glm::vec4 kCursorTrack{0.9f, 0.2f, 0.2f, 0.35f};  // over the start track, which takes no paint

float Luminance(glm::vec3 c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }
}  // namespace

// The layout is kept even without a spawner. Labels come after GenerateLevel because they read the
// grid's values, and the status reports the size after fitting.
void LevelEditor::Open(LevelData data) {
  level = std::move(data);
  if (!spawner) return;
  spawner->Clear();
  spawner->GenerateLevel(level);  // fits a layout smaller than the grid first
  Relabel();
  SetStatus(fmt::format("editing {}: {} x {} cells", level.levelName, level.layoutWidth(), level.layoutHeight()));
}

// Falls back to the bare numbers when there are no templates or the lookup finds none, so it can
// also describe a brush that cannot be painted.
std::string LevelEditor::Describe(ResourceInfo info) const {
  const VeinTemplate* found = templates ? templates->Find(info.level, info.ResourceId) : nullptr;
  return found ? fmt::format("template {} ({}) of level {}", info.ResourceId, found->kind, info.level)
               : fmt::format("template {} of level {}", info.ResourceId, info.level);
}

void LevelEditor::SetBrush(ResourceInfo info) {
  brush = info;
  SetStatus("brush: " + Describe(info));
}

// Returns true only when the cell really changed. Every check comes before the first change, so a
// refused cell leaves its layout entry as it was.
bool LevelEditor::Paint(int x, int y) {
  Grid* grid = gridSystem ? gridSystem->grid() : nullptr;
  if (!grid || !spawner || x < 0 || y < 0 || x >= grid->width() || y >= grid->height()) return false;
  if (spawner->InsideTrack(x, y)) {
    SetStatus(fmt::format("cell ({}, {}) lies on the start track, which the game never fills", x, y));
    return false;
  }
  if (x >= level.layoutWidth() || y >= level.layoutHeight()) return false;  // Open fits the layout first
  // The layout alone is not enough: an erased cell reads as template 0 of level 0, so painting
  // that very brush there must still spawn a vein.
  if (level.At(x, y) == brush && spawner->VeinAt(x, y)) return false;      // already so
  if (!spawner->SpawnOn(x, y, brush)) {
    SetStatus(fmt::format("cell ({}, {}): {} has no vein template", x, y, Describe(brush)), true);
    return false;
  }
  // Written only after the spawn succeeded, so the layout never takes a brush that has no
  // template.
  level.At(x, y) = brush;
  Relabel(x, y);
  engine::Log::Infof("editor: cell ({}, {}) is {}", x, y, Describe(brush));
  SetStatus(fmt::format("cell ({}, {}): {}", x, y, Describe(brush)));
  return true;
}

bool LevelEditor::Erase(int x, int y) {
  // A cell without a vein returns early, so holding the button over it does not log or change the
  // status every frame.
  if (!spawner || !spawner->VeinAt(x, y)) return false;
  spawner->ClearCell(x, y);
  if (x < level.layoutWidth() && y < level.layoutHeight()) level.At(x, y) = ResourceInfo{};
  Relabel(x, y);
  engine::Log::Infof("editor: cell ({}, {}) cleared", x, y);
  SetStatus(fmt::format("cell ({}, {}) cleared (saved as template 0 of level 0)", x, y));
  return true;
}

void LevelEditor::ClearAll() {
  if (!spawner) return;
  spawner->Clear();
  level.Resize(level.layoutWidth(), level.layoutHeight());
  engine::Log::Info("editor: cleared every cell");
  SetStatus("cleared every cell");
}

void LevelEditor::FitToGrid() {
  if (!spawner || !gridSystem) return;
  // Equal sizes stop here, which spares the rebuild and the save that ResizeLevel makes.
  if (level.layoutWidth() == gridSystem->width && level.layoutHeight() == gridSystem->height) {
    SetStatus(fmt::format("the layout already has the grid's {} x {} cells", gridSystem->width, gridSystem->height));
    return;
  }
  // The old size is read now because ResizeLevel changes level, and the status line names both
  // sizes.
  const int width = level.layoutWidth(), height = level.layoutHeight();
  spawner->Clear();
  gridSystem->ClearCells();
  spawner->ResizeLevel(level);  // a fresh grid, and a save
  spawner->GenerateLevel(level);
  Relabel();
  SetStatus(fmt::format("fitted the {} x {} layout to the {} x {} grid", width, height, gridSystem->width,
                        gridSystem->height));
}

bool LevelEditor::Save() {
  if (!spawner) return false;
  std::string error;
  if (!EditorSpawner::CreateTextAsset(level, spawner->dataFolder, &error)) {
    SetStatus(error, true);
    return false;
  }
  SetStatus("saved " + EditorSpawner::LevelFile(spawner->dataFolder, level.levelName).filename().string());
  return true;
}

// A failed save stops here with its error in the status. onPlay receives only the level's name,
// not the layout, so the edits must be on disk first.
void LevelEditor::Play() {
  if (!Save()) return;
  engine::Log::Infof("editor: playing {}", level.levelName);
  if (onPlay) onPlay(level.levelName);
}

void LevelEditor::ShowIds(bool show) {
  _idsShown = show;
  Relabel();
}

// The old labels are dropped first in either case, which is how hiding works. Showing makes the
// cells again and fills in each one.
void LevelEditor::Relabel() {
  if (!gridSystem) return;
  gridSystem->ClearCells();
  Grid* grid = gridSystem->grid();
  if (!_idsShown || !grid) return;
  grid->CreateCells();
  for (int x = 0; x < grid->width(); ++x)
    for (int y = 0; y < grid->height(); ++y) Relabel(x, y);
}

void LevelEditor::Relabel(int x, int y) {
  Grid* grid = gridSystem ? gridSystem->grid() : nullptr;
  engine::WorldText* label = grid && _idsShown ? grid->GetText(x, y) : nullptr;
  if (!label) return;
  const int value = grid->GetValue(x, y);
  label->text = value >= 0 ? std::to_string(value) : std::string();  // an empty cell shows nothing, not -1
  label->size = kLabelSize;
  label->depthTest = false;  // over the veins, so every id stays readable from above
  // The bounds are tested before At, since the grid can be larger than the layout. With no
  // template found, the label stays light.
  const VeinTemplate* vein = templates && x < level.layoutWidth() && y < level.layoutHeight()
                                 ? templates->Find(level.At(x, y).level, level.At(x, y).ResourceId)
                                 : nullptr;
  label->color = vein && Luminance(vein->primary) > kBrightVein ? kDarkLabel : kLightLabel;
}

// Hides the square when there is no cell or no view; otherwise sizes it from the projected
// distance between two neighbouring cells.
void LevelEditor::MoveCursor(const std::optional<glm::ivec2>& cell) {
  if (!cursor) return;
  const bool show = cell.has_value() && view;
  if (cursor->gameObject().activeSelf() != show) cursor->gameObject().SetActive(show);
  if (!show) return;
  const glm::vec2 centre = view->CellCentre(cell->x, cell->y);
  const float side = glm::distance(view->CellCentre(cell->x + 1, cell->y), centre);  // one cell in window pixels
  engine::RectTransform* rect = cursor->gameObject().GetComponent<engine::RectTransform>();
  // A cell 60 window pixels wide at a scale factor of 1.5 becomes 40 reference pixels. The lower
  // bound avoids dividing by zero.
  rect->sizeDelta = glm::vec2(side / std::max(view->scaleFactor(), 1e-3f));  // reference pixels
  rect->SetPivotPosition(centre);
  cursor->color = spawner && spawner->InsideTrack(cell->x, cell->y) ? kCursorTrack : kCursorPaint;
}

void LevelEditor::SetStatus(std::string line, bool error) {
  if (error) engine::Log::Error(line);
  status = std::move(line);
}

// Fit comes first so that CellAt and the cursor use this frame's window size. Without a view
// nothing is edited at all.
void LevelEditor::Update() {
  if (!view) return;
  view->Fit(scene().System<engine::UiSystem>().windowSize());
  engine::Input& input = scene().input();
  const std::optional<glm::ivec2> cell = view->CellAt(input.pointerPosition());
  const bool overPanel = input.pointerOverInterface();
  if (cell && !overPanel) {
    const Grid* grid = gridSystem ? gridSystem->grid() : nullptr;
    const int value = grid ? grid->GetValue(cell->x, cell->y) : Grid::kEmpty;
    hover = spawner && spawner->InsideTrack(cell->x, cell->y) ? fmt::format("({}, {}) start track", cell->x, cell->y)
            : value < 0 ? fmt::format("({}, {}) empty", cell->x, cell->y)
                        : fmt::format("({}, {}) {}", cell->x, cell->y, Describe(level.At(cell->x, cell->y)));
  } else {
    hover.clear();
  }
  MoveCursor(overPanel ? std::nullopt : cell);

  // A stroke paints only when it began on the field, not on the panel.
  if (input.pointerDown()) {
    _painting = !overPanel;
    // Forgetting the last cell keeps a new stroke from being joined to the end of the previous
    // one.
    _lastPainted.reset();
  }
  if (!input.pointerHeld()) _painting = false;
  // A pointer resting in one cell paints it once. Leaving the field keeps _lastPainted, so a held
  // stroke that comes back is joined by a line from the cell where it left.
  if (_painting && cell && cell != _lastPainted) {
    // A fast drag jumps cells between frames: paint the whole line from the last cell painted.
    const glm::ivec2 from = _lastPainted.value_or(*cell);
    // The longer axis sets the steps, so no column or row is skipped: (2, 3) to (6, 5) takes 4
    // steps and paints (3, 4), (4, 4), (5, 5) and (6, 5).
    const int steps = std::max(std::abs(cell->x - from.x), std::abs(cell->y - from.y));
    // A continued stroke skips step 0, already handled last time. A first press has 0 steps and
    // paints just its own cell, with t fixed at 1 to avoid 0 / 0.
    for (int i = _lastPainted ? 1 : 0; i <= steps; ++i) {
      const float t = steps == 0 ? 1.f : static_cast<float>(i) / static_cast<float>(steps);
      const glm::vec2 at = glm::mix(glm::vec2(from), glm::vec2(*cell), t);
      Paint(static_cast<int>(std::lround(at.x)), static_cast<int>(std::lround(at.y)));
    }
    // Set even if Paint refused the cell, so a refusal is not repeated every frame.
    _lastPainted = cell;
  }
  // Runs after painting, so with both buttons held the cell under the pointer ends up cleared.
  if (input.secondaryHeld() && !overPanel && cell) Erase(cell->x, cell->y);
}

}  // namespace game
