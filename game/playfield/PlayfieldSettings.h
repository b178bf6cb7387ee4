#pragma once
// The playfield's tuning values: the grid's size, the track's start extents and shape, the stretch
// and floor timings and the road's looks. Defaults are the shipped values (docs/playfield.md says
// why); assets/config/playfield.json may override any of them. The composition root loads it and
// hands it to BuildPlayfield.

#include <string>

#include <glm/vec2.hpp>
#include <nlohmann/json_fwd.hpp>

namespace game {

struct PlayfieldSettings {
  static constexpr int kVersion = 1;  // the "version" the loader accepts

  int version = kVersion;
  // Grid.
  int gridWidth = 40;
  int gridHeight = 40;
  float tileSize = 1.f;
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

  // Reads the file; a missing or rejected file or entry is logged with its name and the defaults
  // stand in for it.
  static PlayfieldSettings Load(const std::string& path);
  // Reads a parsed document; `source` names it in the log.
  static PlayfieldSettings FromJson(const nlohmann::json& document, const std::string& source);
};

}  // namespace game
