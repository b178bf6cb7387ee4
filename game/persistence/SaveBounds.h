#pragma once
// Fills a SaveShape with the ranges this scene's content gives the save's numbers: the track's
// start extents and the grid's edge, the wagon configuration's levels, each menu button's last
// level, the top speed the menu and the speed kiosks can reach, and, from the vein templates, the
// vein levels, templates, their durabilities and the part levels. Also the stamp that names the
// layout a save belongs to. The composition root calls it for the persistence manager.

#include <string>

#include "game/persistence/SaveShape.h"

namespace engine {
class Scene;
}

namespace game {

class GridSystem;
class LevelData;
class TeckTrack;
class ResourcesDurabilityOnLine;
class VeinTemplates;

class SaveBounds {
 public:
  // The top speed of a new game's train, before anything is bought (the new record's maxSpeed).
  static constexpr float kStartSpeed = 7.f;

  // The track's start extents (the scene's) and the grid's edge.
  static void FromPlayfield(const GridSystem& grid, const TeckTrack& track, SaveShape& shape);
  // What the scene's components say: the wagon factory, the menu, the kiosks, the tuning panel.
  static void FromScene(engine::Scene& scene, SaveShape& shape);
  // The vein levels, templates and durabilities, and the part levels, of the field's content.
  static void FromVeins(const VeinTemplates& templates, const ResourcesDurabilityOnLine& durability, SaveShape& shape);
  // "<name> <hash of its cells>": a layout edited under the same name is another layout.
  static std::string LayoutStamp(const LevelData& level);
};

}  // namespace game
