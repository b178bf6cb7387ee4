#pragma once
// One editing session of the level editor: the layout being edited, the brush (a vein template of
// a level), and what the designer does with them. A press or drag on the field paints the brush
// into the cells under the pointer, the secondary button (a right click) clears them; the tool
// panel's buttons clear everything, fit the layout to the grid, show the ids, save, and play. It
// keeps the layout and the veins on the field (through the EditorSpawner) in step, and says what
// happened in `status`. The editor scene builds it; the composition root starts the game on Play.

#include <functional>
#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "game/resources/LevelData.h"
#include "game/resources/ResourceInfo.h"
#include "platform/core/Component.h"

namespace engine {
class Image;
}

namespace game {

class EditorSpawner;
class EditorView;
class GridSystem;
class VeinTemplates;

class LevelEditor : public engine::Component {
 public:
  EditorSpawner* spawner = nullptr;
  EditorView* view = nullptr;
  GridSystem* gridSystem = nullptr;
  const VeinTemplates* templates = nullptr;  // names the brush in the status line
  std::function<void(const std::string& levelName)> onPlay;  // starts the game on the saved layout
  engine::Image* cursor = nullptr;  // an interface square over the cell under the pointer; may be null

  LevelData level;          // the layout being edited; its levelName is the file it saves to
  ResourceInfo brush{0, 0};
  std::string status;       // one line on the last thing done, for the panel
  std::string hover;        // the cell under the pointer, for the panel

  // Takes `data` as the layout and lays it out on the field (fitting it to the grid first).
  void Open(LevelData data);
  // Puts the brush into cell (x, y); false, saying why in `status`, for a cell the game never reads
  // (on or inside the start track) or outside the grid.
  bool Paint(int x, int y);
  // Clears cell (x, y): no vein there any more. A layout has no empty cell, so the cell is saved
  // as template 0 of level 0, its default.
  bool Erase(int x, int y);
  void ClearAll();
  void FitToGrid();
  bool Save();
  void Play();
  void ShowIds(bool show);
  bool idsShown() const { return _idsShown; }
  void SetBrush(ResourceInfo info);

  // What the brush or a cell holds, as the panel and the log say it: "template 2 (ore) of level 1".
  std::string Describe(ResourceInfo info) const;

 protected:
  void Update() override;

 private:
  void SetStatus(std::string line, bool error = false);
  void Relabel();            // the id labels, after the grid was made anew
  void Relabel(int x, int y);  // one cell's label: its id in a colour that reads on its vein
  void MoveCursor(const std::optional<glm::ivec2>& cell);

  std::optional<glm::ivec2> _lastPainted;  // the cell this stroke painted last
  bool _idsShown = false;
  bool _painting = false;  // the pointer went down on the field and is still held
};

}  // namespace game
