#pragma once
// Builds the settings: the gear button on the HUD (a dark pill with a cog, at the right of the
// counters' second row) and the panel it opens, on a canvas of its own over the game's panels: a
// dimmed field, a card with the title, one row each for sound, music, vibration and language, a
// Pause/Resume button and a close button, in the HUD's look. The texts come from the strings
// table (assets/strings/settings.json).

namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace game {

class SettingsPanel;

class SettingsPanelBuilder {
 public:
  static constexpr int kSortOrder = 500;  // over the win panel (300), under the tuning panel and the cover

  // `hud` is the HUD canvas's root, where the gear goes.
  static SettingsPanel* Build(engine::Scene& scene, engine::Transform& hud);
};

}  // namespace game
