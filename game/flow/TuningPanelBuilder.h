#pragma once
// Puts the tuning tools into the game scene: a panel of sliders for the train's speeds and for the
// wagon and vein tuning values, the frame-rate readout, the T key that opens and closes the panel,
// and the holder that gives any component the player's train. The composition root calls Build.

#include "game/flow/FlowSettings.h"
#include "platform/core/ObjectId.h"

namespace engine {
class Scene;
}

namespace game {

class AdjustSpeedMenu;
class FpsCounter;
class GameSettings;
class Train;

struct TuningPanel {
  engine::ObjectId panel{};  // the panel's root, closed at first
  AdjustSpeedMenu* speeds = nullptr;
  GameSettings* settings = nullptr;
  FpsCounter* fps = nullptr;
};

class TuningPanelBuilder {
 public:
  static constexpr int kSortOrder = 700;  // over the game's panels, under the start cover

  static TuningPanel Build(engine::Scene& scene, const FlowSettings& settings, Train* train);
};

}  // namespace game
