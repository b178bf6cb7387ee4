#pragma once
// The level editor's scene (`loopline --editor [NAME]`): the field of one layout seen from above
// with the start track, the veins of the layout on it, and a tool panel on the right with the
// palette of vein templates by level, the tool buttons and read-outs. Saving writes the layout to
// the data folder; Play saves and hands the layout's name to `play`, which starts the game on it.

#include <functional>
#include <string>

namespace engine {
class Scene;
struct Options;
}  // namespace engine

namespace game {
class LevelData;
}

namespace app {

// The editor canvas's reference size: a landscape desktop window, the editor's default size.
constexpr int kEditorWidth = 1280;
constexpr int kEditorHeight = 800;

void BuildEditorScene(engine::Scene& scene, const engine::Options& options,
                      std::function<void(const std::string& levelName)> play);

// The layout `name` as the editor opens it: the data folder's (under `dataFolder`) before the
// shipped one, or a new layout of the grid's size (every cell template 0 of level 0) when neither
// exists. False, with the faults logged, when a file exists and cannot be read: the editor must
// not open it as empty and later save over it.
bool OpenLayout(const std::string& assetsRoot, const std::string& dataFolder, const std::string& name, int gridWidth,
                int gridHeight, game::LevelData& layout);

}  // namespace app
