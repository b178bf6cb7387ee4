#pragma once
// The playfield's tuning values: the grid's size, the track's start extents and shape, the stretch
// and floor timings and the road's looks. Defaults are the shipped values (docs/playfield.md says
// why); assets/config/playfield.json may override any of them, within bounds that keep the game
// playable. The game scene loads it and hands it to BuildPlayfield; --check-content checks it.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/content/ContentFault.h"

namespace engine {
class ContentReader;
}

namespace game {

struct PlayfieldSettings {
  static constexpr int kVersion = 1;  // the "version" the loader accepts

  int version = kVersion;
  // Grid.
  int gridWidth = 40;
  int gridHeight = 40;
  float tileSize = 1.f;
  bool centreCellOnOrigin = false;  // the shipped file turns it on; off is the grid's own centre on the origin
  // Track.
  glm::ivec2 startWidth{5, 5};   // x left, y right
  glm::ivec2 startHeight{5, 5};  // x top, y bottom
  glm::vec2 offsetToResources{0.5f, 0.5f};
  int edgeRound = 1;
  float sizeChangeTime = 1.f;
  float waitToStretch = 0.4f;
  // Floor.
  float floorChangeTime = 1.4f;
  float floorOffset = 0.2f;
  // Road.
  float roadWidth = 1.2f;
  float kerbWidth = 0.15f;
  float roadHeight = 0.03f;
  float roadSpacing = 0.25f;
  // Debugging.
  bool debugLines = false;

  // Reads the file through the content reader: a missing or rejected file or entry is one log line
  // naming the file and the entry, and the default stands in for it. The faults go to `faults`
  // when given.
  static PlayfieldSettings Load(const std::filesystem::path& path, std::vector<engine::ContentFault>* faults = nullptr);
  // Reads `text` as the contents of `fileName`, which the log lines name.
  static PlayfieldSettings Parse(std::string_view text, const std::string& fileName,
                                 std::vector<engine::ContentFault>* faults = nullptr);

 private:
  static PlayfieldSettings Read(engine::ContentReader& reader, std::vector<engine::ContentFault>* faults);
};

}  // namespace game
