#include "game/editor/LevelEditor.h"

#include <fmt/format.h>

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
#include "platform/ui/UiSystem.h"

namespace game {

void LevelEditor::Open(LevelData data) {
  level = std::move(data);
  if (!spawner) return;
  spawner->Clear();
  spawner->GenerateLevel(level);  // fits a layout smaller than the grid first
  Relabel();
  SetStatus(fmt::format("editing {}: {} x {} cells", level.levelName, level.layoutWidth(), level.layoutHeight()));
}

std::string LevelEditor::Describe(ResourceInfo info) const {
  const VeinTemplate* found = templates ? templates->Find(info.level, info.ResourceId) : nullptr;
  return found ? fmt::format("template {} ({}) of level {}", info.ResourceId, found->kind, info.level)
               : fmt::format("template {} of level {}", info.ResourceId, info.level);
}

void LevelEditor::SetBrush(ResourceInfo info) {
  brush = info;
  SetStatus("brush: " + Describe(info));
}

bool LevelEditor::Paint(int x, int y) {
  Grid* grid = gridSystem ? gridSystem->grid() : nullptr;
  if (!grid || !spawner || x < 0 || y < 0 || x >= grid->width() || y >= grid->height()) return false;
  if (spawner->InsideTrack(x, y)) {
    SetStatus(fmt::format("cell ({}, {}) lies on the start track, which the game never fills", x, y));
    return false;
  }
  if (x >= level.layoutWidth() || y >= level.layoutHeight()) return false;  // Open fits the layout first
  if (level.At(x, y) == brush && spawner->VeinAt(x, y)) return false;      // already so
  if (!spawner->SpawnOn(x, y, brush)) {
    SetStatus(fmt::format("cell ({}, {}): {} has no vein template", x, y, Describe(brush)), true);
    return false;
  }
  level.At(x, y) = brush;
  engine::Log::Infof("editor: cell ({}, {}) is {}", x, y, Describe(brush));
  SetStatus(fmt::format("cell ({}, {}): {}", x, y, Describe(brush)));
  return true;
}

bool LevelEditor::Erase(int x, int y) {
  if (!spawner || !spawner->VeinAt(x, y)) return false;
  spawner->ClearCell(x, y);
  if (x < level.layoutWidth() && y < level.layoutHeight()) level.At(x, y) = ResourceInfo{};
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
  if (level.layoutWidth() == gridSystem->width && level.layoutHeight() == gridSystem->height) {
    SetStatus(fmt::format("the layout already has the grid's {} x {} cells", gridSystem->width, gridSystem->height));
    return;
  }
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

void LevelEditor::Play() {
  if (!Save()) return;
  engine::Log::Infof("editor: playing {}", level.levelName);
  if (onPlay) onPlay(level.levelName);
}

void LevelEditor::ShowIds(bool show) {
  _idsShown = show;
  Relabel();
}

void LevelEditor::Relabel() {
  if (!gridSystem) return;
  gridSystem->ClearCells();
  Grid* grid = gridSystem->grid();
  if (!_idsShown || !grid) return;
  grid->CreateCells();
  for (int x = 0; x < grid->width(); ++x)
    for (int y = 0; y < grid->height(); ++y)
      if (engine::WorldText* label = grid->GetText(x, y)) {
        label->text = grid->GetValue(x, y) >= 0 ? std::to_string(grid->GetValue(x, y)) : std::string();
        // Over the veins, so every id stays readable from above.
        label->depthTest = false;
      }
}

void LevelEditor::SetStatus(std::string line, bool error) {
  if (error) engine::Log::Error(line);
  status = std::move(line);
}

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

  // A stroke paints only when it began on the field, not on the panel.
  if (input.pointerDown()) {
    _painting = !overPanel;
    _lastPainted.reset();
  }
  if (!input.pointerHeld()) _painting = false;
  if (_painting && cell && cell != _lastPainted) {
    Paint(cell->x, cell->y);
    _lastPainted = cell;
  }
  if (input.secondaryHeld() && !overPanel && cell) Erase(cell->x, cell->y);
}

}  // namespace game
