#pragma once
// The playfield's debug drawing: after every frame's updates it turns the scene's live debug
// lines into thin unlit boxes in one mesh, and keeps a label over every cell of the current grid
// showing the cell's value (a fresh grid from GridSystem::Init gets its labels the frame after).
// PlayfieldBuilder adds it, with a renderer for its mesh, only when debug drawing is on, so play
// without it pays nothing; it only reads what the grid and the lines record.

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Mesh.h"

namespace game {

class DebugLines;
class GridSystem;
struct DebugLine;

class PlayfieldDebugDraw : public engine::Component {
 public:
  static constexpr float kLineWidth = 0.06f;  // world units: two or three pixels from the game camera

  PlayfieldDebugDraw(DebugLines* lines, GridSystem* gridSystem)
      : _lines(lines), _gridSystem(gridSystem), _mesh(std::make_shared<engine::Mesh>()) {}

  // The lines as boxes, in world space; shared with the renderer that draws them.
  const std::shared_ptr<engine::Mesh>& mesh() const { return _mesh; }

 protected:
  void LateUpdate() override;

 private:
  void LabelCells();
  void BuildLines(const std::vector<DebugLine>& lines);

  DebugLines* _lines;
  GridSystem* _gridSystem;
  std::shared_ptr<engine::Mesh> _mesh;
  unsigned _builtVersion = ~0u;  // the lines' version the mesh shows
};

}  // namespace game
