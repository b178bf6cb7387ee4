#pragma once
// Puts the level flow into the game scene: the start cover with its loading circle, the countdown label, the win panel
// with its continue button, the confetti on the camera and the level controller that runs them,
// laid out for a portrait phone. The composition root calls Build once per scene.

#include <string>

#include "game/flow/FlowSettings.h"

namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace game {

class FadingPanel;
class GoldenRush;
class LevelStats;
class LoadingController;
class ResourcesSpawner;
class Train;
class WinPanel;

struct LevelFlow {
  LoadingController* controller = nullptr;
  FadingPanel* cover = nullptr;
  GoldenRush* countdown = nullptr;
  WinPanel* winPanel = nullptr;
};

// The level being played as the cover and the win panel name it: strings keys of its name and of the
// next level's (empty: no name shown), and where its achievements are counted.
struct LevelTitles {
  int number = 1;  // as players count, from 1
  std::string name;
  std::string nextName;
  LevelStats* stats = nullptr;
};

class LevelFlowBuilder {
 public:
  static constexpr int kCountdownSortOrder = 100;  // over the game's own panels
  static constexpr int kWinSortOrder = 300;        // over the countdown and the menus
  static constexpr int kCoverSortOrder = 900;      // over everything but an advertisement (1000)

  // `camera` carries the confetti (none: no confetti); `spawner` may be none (an empty field: the
  // cover does not wait, and only the I key ends the level).
  static LevelFlow Build(engine::Scene& scene, const FlowSettings& settings, Train* train, ResourcesSpawner* spawner,
                         engine::Transform* camera, const LevelTitles& titles = {});
};

}  // namespace game
