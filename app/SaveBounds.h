#pragma once
// Fills a SaveShape with the ranges this scene's content gives the save's numbers: the track's
// start extents and the grid's edge, the wagon configuration's levels, each menu button's last
// level, the top speed the menu and the speed kiosks can reach, and, from the vein templates, the
// vein levels, templates, their durabilities and the part levels. Also the stamp that names the
// layout a save belongs to. The composition root calls it for the persistence manager, once the
// whole scene is built (it reads components of every subsystem, which the manager never includes).

#include <string>

#include "game/persistence/SaveShape.h"

namespace engine {
class Scene;
}

namespace game {
class GridSystem;
class LevelData;
class ResourcesDurabilityOnLine;
class TeckTrack;
class VeinTemplates;
}  // namespace app

namespace app {
class SaveBounds {
 public:
  // The top speed of a new game's train, before anything is bought (the new record's maxSpeed).
  static constexpr float kStartSpeed = 7.f;

  // The track's start extents (the scene's) and the grid's edge.
  static void FromPlayfield(const game::GridSystem& grid, const game::TeckTrack& track, game::SaveShape& shape);
  // What the scene's components say: the wagon factory, the menu, the kiosks, the tuning panel.
  static void FromScene(engine::Scene& scene, game::SaveShape& shape);
  // The vein levels, templates and durabilities, and the part levels, of the field's content.
  static void FromVeins(const game::VeinTemplates& templates, const game::ResourcesDurabilityOnLine& durability,
                       game::SaveShape& shape);
  // "<name> <hash of its cells>": a layout edited under the same name is another layout.
  static std::string LayoutStamp(const game::LevelData& level);
};

}  // namespace app
