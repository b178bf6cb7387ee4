#pragma once
// The level editor's side of the resource field: it lays a layout out on the grid as veins (one
// copy of the cell's template, raised by its level), places and removes single veins as the
// designer paints, fits a layout to the grid's size and writes it to
// <data folder>/Resources/Levels/<levelName>.txt, where the game looks before its shipped layouts.
// The grid shows template ids here where the game shows levels. The editor scene's LevelEditor
// drives it; nothing in play does.

#include <filesystem>
#include <string>
#include <string_view>

#include "game/resources/LevelData.h"
#include "game/resources/ResourceInfo.h"
#include "platform/core/Component.h"

namespace game {

class GridSystem;
class ResourcesSpawner;
class ResourceVein;
class TeckTrack;

class EditorSpawner : public engine::Component {
 public:
  static constexpr std::size_t kMaxLevelNameLength = 100;  // with ".txt" and a save's temporary suffix, far below a file name's 255 bytes
  static constexpr const char* kLevelsFolder = "Resources/Levels";  // below the data folder, as below the assets

  // ---- Settings ----------------------------------------------------------------------------------
  GridSystem* gridSystem = nullptr;
  TeckTrack* track = nullptr;                // its extents mark the cells the game never reads
  ResourcesSpawner* _spawner = nullptr;      // its grid system is re-created by ResizeLevel
  ResourcesSpawner* spawner = nullptr;       // its resourcesTemplates are the veins placed
  float heightPerLevelModifier = 0.2f;       // extra model height per vein level
  std::filesystem::path dataFolder;          // where SaveLevel and ResizeLevel write

  // ---- Interface ---------------------------------------------------------------------------------
  // Fits the layout (CheckIfMapFitts), then places a vein in every cell outside the track.
  void GenerateLevel(LevelData& data);
  // A layout smaller than the grid in either direction is logged as "Resize" and resized.
  void CheckIfMapFitts(LevelData& data);
  // Enlarges the layout to the grid's size keeping it centred (crops it to the cells the game
  // reads where it is larger), copying only the cells the old layout has; new cells are template 0
  // of level 0. Then a fresh grid and a save.
  void ResizeLevel(LevelData& level);
  // Writes the layout; false (with the line logged) when the name or the write is refused.
  bool SaveLevel(LevelData& level);
  // Writes level.ToJson() to <dataFolder>/Resources/Levels/<levelName>.txt atomically, creating the
  // folders. A refused name writes nothing. False with the reason in `error` (when given); the
  // line is logged either way.
  static bool CreateTextAsset(const LevelData& level, const std::filesystem::path& dataFolder,
                              std::string* error = nullptr);
  // The file a level name is saved to, below `dataFolder` (the name unchecked).
  static std::filesystem::path LevelFile(const std::filesystem::path& dataFolder, std::string_view levelName);
  // Why `name` cannot be a level's file name, or empty when it can: it must be 1 to 100 letters,
  // digits, '-' and '_' (so never absolute, never a path, never "..").
  static std::string LevelNameProblem(std::string_view name);

  // Replaces the vein of cell (x, y) with one of `info`; false (nothing changed) when the cell
  // lies outside the grid or no template matches.
  bool SpawnOn(int x, int y, ResourceInfo info);
  // Removes the vein of cell (x, y), if any; the cell becomes empty (-1).
  void ClearCell(int x, int y);
  // Removes every vein: those the grid holds and any left among this object's children.
  void Clear();

  // Whether cell (x, y) lies on or inside the track's rectangle, which the game never reads.
  bool InsideTrack(int x, int y) const;
  ResourceVein* VeinAt(int x, int y) const;

 private:
  ResourceVein* Place(int x, int y, ResourceInfo info);
};

}  // namespace game
