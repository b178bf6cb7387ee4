#pragma once
// The level editor's view of the field: a camera straight above the grid that fits the whole field
// into the part of the window left of the tool panel, with +Z up and +X to the right as on the
// field's map, and the way back from a window pixel to the grid cell under it. The editor scene
// puts it on its camera; the LevelEditor asks it which cell the pointer is over.

#include <optional>

#include <glm/vec2.hpp>

#include "platform/core/Component.h"

namespace engine {
class Camera;
}

namespace game {

class GridSystem;

class EditorView : public engine::Component {
 public:
  static constexpr float kFieldOfView = 30.f;  // degrees; narrow, so veins hardly lean apart toward the edges
  static constexpr float kMarginCells = 1.5f;  // around the field, so the border cells are not cut
  static constexpr float kMatchWidthOrHeight = 0.5f;  // as the editor's canvas scales

  engine::Camera* camera = nullptr;
  GridSystem* gridSystem = nullptr;
  // The tool panel on the right, as wide as this on a canvas of `referenceSize` (scaled to the
  // window as the canvas is); the field keeps off it.
  float panelReferenceWidth = 0.f;
  glm::vec2 referenceSize{1280.f, 800.f};
  float panelWidth() const { return _panelWidth; }  // window pixels, at the last Fit
  float scaleFactor() const { return _scaleFactor; }  // window pixels per reference pixel, at the last Fit

  // Places the camera for a window size (it also tells the camera the size). The editor calls it
  // every frame, so a resized window refits.
  void Fit(glm::vec2 windowSize);
  // The grid cell under a window pixel; none outside the grid or over the panel.
  std::optional<glm::ivec2> CellAt(glm::vec2 windowPoint) const;
  // The window pixel of a cell's centre on the ground (tests and scripts aim with it).
  glm::vec2 CellCentre(int x, int y) const;

 private:
  glm::vec2 _windowSize{0.f};
  float _panelWidth = 0.f;
  float _scaleFactor = 1.f;
};

}  // namespace game
