#pragma once
// Everything the resource spawner needs to fill a level, loaded together from the assets folder and
// checked against each other: the layout, the durability and part-value tables, the vein templates
// and the grid's size. Each file's own loader checks its shape; this checks that the layout covers
// the grid and that every cell it uses names a template and table entries that exist and give a
// vein a maximum durability of at least 1. The composition root loads the level through it;
// --check-content and the start-up check run the same checks on Levels/Level1.

#include <filesystem>
#include <string>
#include <vector>

#include "game/playfield/PlayfieldSettings.h"
#include "game/resources/LevelData.h"
#include "game/resources/ResourcesDurabilityOnLine.h"
#include "game/resources/VeinTemplates.h"
#include "platform/content/ContentFault.h"

namespace game {

class LevelContent {
 public:
  static constexpr const char* kFirstLevel = "Level1";  // the campaign's first layout, and its stand-in
  static constexpr const char* kFirstLevelFile = "Resources/Levels/Level1.txt";

  LevelData layout;
  ResourcesDurabilityOnLine durability;
  ResourcesDurabilityOnLine partsValues;
  VeinTemplates templates;
  PlayfieldSettings playfield;
  bool usable = false;  // no fatal fault: the level can be played

  // Loads the layout "Levels/<assetName>" and the other files from `assetsRoot`. Faults of the
  // layout and of the checks across files are logged and handed back; the other files' own faults
  // are handed back too but not logged again when `quietOthers` (their own loaders report them).
  // With a `savedRoot` (the data folder), a layout the editor saved there is read before the
  // shipped one of the same name. With `playfield` (the settings a scene already loaded and
  // reported), the layout is checked against those and playfield.json is not read again; the lines
  // name `playfieldName` as their source when given (a campaign level's field).
  static LevelContent Load(const std::filesystem::path& assetsRoot, const std::string& assetName,
                           std::vector<engine::ContentFault>* faults = nullptr, bool quietOthers = false,
                           const std::filesystem::path& savedRoot = {}, const PlayfieldSettings* playfield = nullptr,
                           const std::string& playfieldName = {});

  // The checks across files, one fatal fault per kind of problem, naming the first cell it was
  // found in and counting the others. `layoutFile` and the table files name the files in the lines.
  struct Names {
    std::string layout, durability, partsValues, templates, playfield;  // as the lines name them
    std::string durabilityFile;  // the durability table's path, which begins its lines; empty: `durability`
  };
  static std::vector<engine::ContentFault> Check(const LevelData& layout, const PlayfieldSettings& playfield,
                                                 const ResourcesDurabilityOnLine* durability,
                                                 const ResourcesDurabilityOnLine* partsValues,
                                                 const VeinTemplates* templates, const Names& names);
};

}  // namespace game
