#pragma once
// A level's layout: for every grid cell the vein template and level to place there, as authored in
// a JSON text resource "Levels/<assetName>" (docs/levels.md gives the format). The resource spawner
// reads it when it fills the grid; the layout generator (scripts/generate-levels.py) and the level
// editor write it. Parse checks the file's own shape; LevelContent checks it against the grid,
// the tables and the templates.

#include <string>
#include <string_view>
#include <vector>

#include "game/resources/ResourceInfo.h"
#include "platform/content/ContentFault.h"

namespace engine {
class TextResources;
}

namespace game {

class LevelData {
 public:
  static constexpr int kVersion = 1;                    // the "version" the reader accepts
  static constexpr int kMaxSide = 200;                  // the largest grid the playfield allows
  static constexpr int kMaxLevel = 1000;                // far past any table; keeps sums and heights finite
  static constexpr int kMaxResourceId = 1000;           // far past any level's template count
  static constexpr int kMaxCellFaults = 10;             // then one line counts the rest, so a broken file stays readable
  static constexpr const char* kFolder = "Levels/";     // where the game looks layouts up
  static constexpr const char* kTypeMember = "$type";   // a serializer's type annotation, accepted and ignored
  static constexpr const char* kValuesMember = "$values";  // an annotated list keeps its elements here

  std::string assetName;  // the record's own name; the game reads "Levels/" + assetName
  std::string levelName;  // the name the editor saves the layout under

  // A layout of width x height cells, each template 0 of level 0.
  void Resize(int width, int height);
  bool hasLayout() const { return _width > 0 && _height > 0; }
  int layoutWidth() const { return _width; }    // the first index: grid columns along +X
  int layoutHeight() const { return _height; }  // the second index: grid rows along +Z
  ResourceInfo& At(int x, int y) { return _cells[Index(x, y)]; }
  const ResourceInfo& At(int x, int y) const { return _cells[Index(x, y)]; }

  // The file text: one object with "version", "levelName" and "levelLayout" (columns of cells).
  std::string ToJson() const;

  // The resource path of a layout: "Levels/" + assetName.
  static std::string ResourcePath(std::string_view assetName);
  // Where a layout is read from: `saved` (the data folder's resources, where the level editor
  // writes) when it has a file for "Levels/<assetName>", else `shipped` (the assets).
  static const engine::TextResources& SourceOf(const engine::TextResources* saved,
                                               const engine::TextResources& shipped, std::string_view assetName);

  // Reads `text` as the layout file `fileName`. Members other than "levelLayout" and "levelName"
  // and type annotations are ignored. Every fault is one log line naming the file and the entry
  // (a cell is "/levelLayout/<x>/<y>"); a layout nothing can be read from comes back without one.
  static LevelData Parse(std::string_view text, const std::string& fileName,
                         std::vector<engine::ContentFault>* faults = nullptr);
  // Loads "Levels/<assetName>" through the text resources and parses it, as above; a resource that
  // is missing or cannot be read is one fatal fault.
  static LevelData Load(const engine::TextResources& resources, const std::string& assetName,
                        std::vector<engine::ContentFault>* faults = nullptr);

 private:
  std::size_t Index(int x, int y) const { return static_cast<std::size_t>(x) * _height + y; }

  int _width = 0;
  int _height = 0;
  std::vector<ResourceInfo> _cells;  // x major, like the grid
};

}  // namespace game
