/*
 * Converts between window pixels and grid cells through a camera looking straight down. Fit
 * derives the camera's height and sideways offset from the window, the panel and the grid, and
 * stores the window size and panel width that CellAt tests against. Fit must therefore run before
 * CellAt or CellCentre gives useful answers.
 */
#include "game/editor/EditorView.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

#include "game/playfield/Grid.h"
#include "game/playfield/GridSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"

namespace game {

// The scale and panel width are set before the early return, so they are valid even without a
// camera or grid.
void EditorView::Fit(glm::vec2 windowSize) {
  _windowSize = windowSize;
  _scaleFactor = engine::Canvas::ScaleFactor(windowSize, referenceSize, kMatchWidthOrHeight);
  _panelWidth = panelReferenceWidth * _scaleFactor;
  if (!camera || !gridSystem || !gridSystem->grid() || windowSize.x <= 0.f || windowSize.y <= 0.f) return;
  const Grid& grid = *gridSystem->grid();
  camera->SetScreenSize(windowSize);
  camera->fieldOfView = kFieldOfView;
  // The longer side decides: a 20 x 10 grid of 1-unit cells needs 20 + 3 = 23 units.
  const float side = std::max(grid.width(), grid.height()) * grid.cellSize() + 2.f * kMarginCells * grid.cellSize();
  // At least one pixel, so a panel wider than the window cannot make the next line divide by zero
  // or go negative.
  const float fieldPixels = std::max(1.f, std::min(windowSize.x - _panelWidth, windowSize.y));
  const float worldPerPixel = side / fieldPixels;
  // Straight down, the ground is parallel to the picture: one scale across the whole view.
  const float distance = worldPerPixel * windowSize.y * 0.5f / std::tan(glm::radians(kFieldOfView * 0.5f));
  const glm::vec3 origin = grid.origin();
  const glm::vec3 centre = origin + glm::vec3(grid.width() * grid.cellSize() * 0.5f, 0.f, grid.height() * grid.cellSize() * 0.5f);
  // The field's centre sits in the middle of the part left of the panel, not of the window.
  const float shift = _panelWidth * 0.5f * worldPerPixel;
  // Moving the camera right moves the field left in the picture, clear of the panel.
  camera->transform().SetPosition(glm::vec3(centre.x + shift, centre.y + distance, centre.z));
  camera->transform().SetEulerAngles(glm::vec3(90.f, 0.f, 0.f));
  camera->farClip = distance + 50.f;  // the ground and anything standing on it
}

std::optional<glm::ivec2> EditorView::CellAt(glm::vec2 windowPoint) const {
  if (!camera || !gridSystem || !gridSystem->grid()) return std::nullopt;
  if (windowPoint.x >= _windowSize.x - _panelWidth) return std::nullopt;
  const engine::Camera::Ray ray = camera->ScreenPointToRay(windowPoint);
  // A ray parallel to the ground never meets it, and the division below would blow up.
  if (std::fabs(ray.direction.y) < 1e-6f) return std::nullopt;
  const Grid& grid = *gridSystem->grid();
  const float distance = (grid.origin().y - ray.origin.y) / ray.direction.y;
  if (distance <= 0.f) return std::nullopt;
  int x = 0, y = 0;
  grid.GetXY(ray.GetPoint(distance), x, y);
  if (x < 0 || y < 0 || x >= grid.width() || y >= grid.height()) return std::nullopt;
  return glm::ivec2(x, y);
}

// The cell is not range-checked; the cursor also asks for the column one past the last to measure
// a cell's width.
glm::vec2 EditorView::CellCentre(int x, int y) const {
  if (!camera || !gridSystem || !gridSystem->grid()) return glm::vec2(0.f);
  const glm::vec3 screen = camera->WorldToScreen(gridSystem->grid()->GetWorldPosition(x, y));
  return glm::vec2(screen.x, screen.y);
}

}  // namespace game
