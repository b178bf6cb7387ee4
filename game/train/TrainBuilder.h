#pragma once
// Puts the player's train into a scene: the engine with its follower on the track's spline, the
// hold car, the end marker, the parent of the wagons and the pick-up box in front of the engine,
// each car with its model and shaker; and builds single wagon objects for the wagon factory's
// template. The composition root calls it; tests and benchmarks build their trains with it too.

#include <glm/vec3.hpp>

#include "game/train/WagonModels.h"

namespace engine {
class Scene;
}

namespace game {

class TeckTrack;
class Train;
class Wagon;
class WagonsConfig;
struct TrainSettings;

class TrainBuilder {
 public:
  static constexpr float kLevelTextHeight = 1.5f;  // the level label floats this far above a wagon
  static constexpr float kBarHeight = 1.2f;        // the durability bar, just under the label

  // The train on `track`'s spline at fraction 0, with no wagons yet; its settings from `settings`.
  static Train* Build(engine::Scene& scene, TeckTrack& track, const TrainSettings& settings);
  // One wagon carrying `tool`, ready for the factory: its spline wagon and positioner, its looks,
  // shaker, level label and tool, the vein search on the veins' layer. Level 1 of `config`.
  static Wagon* MakeWagon(engine::Scene& scene, glm::vec3 position, WagonModels::Tool tool,
                          const TrainSettings& settings, const WagonsConfig& config);
};

}  // namespace game
