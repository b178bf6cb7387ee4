#pragma once
// The game scene as the binary builds it, run without the engine's frame loop: the services the
// engine provides stand in for it (the assets, the application's events, analytics, the data
// folder and the preferences there), and Frames() runs frames of 1/60 s. For tests of how the
// game's parts meet in the real scene. Without a folder the run keeps its saves in a temporary
// folder of its own; with one, a second run over the same folder continues the first.

#include <filesystem>
#include <optional>

#include "app/GameScene.h"
#include "game/common/Strings.h"
#include "app/TempFolder.h"
#include "platform/app/CommandLine.h"
#include "platform/app/DataFolder.h"
#include "platform/app/Preferences.h"
#include "platform/app/TextResources.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/services/FakeAnalytics.h"
#include "platform/ui/UiSystem.h"

namespace test_support {

class GameSceneRun {
 public:
  GameSceneRun() : GameSceneRun(std::nullopt) {}
  explicit GameSceneRun(const std::filesystem::path& folder) : GameSceneRun(std::optional(folder)) {}

  engine::LogCapture log;  // the ads and haptics stand-ins say hello; tests read it too
  std::optional<TempFolder> ownFolder;
  engine::TextResources resources;
  engine::Application application;
  engine::FakeAnalytics analytics;
  engine::DataFolder dataFolder;
  engine::Preferences preferences;
  engine::Scene scene;

  // Builds the game scene; set preferences before, if the test needs any.
  void Build(engine::Options options = {}) {
    scene.SetBuilder([options](engine::Scene& s, int) { app::BuildGameScene(s, options); });
    scene.Build(0);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      scene.Update(1.f / 60.f);
      scene.EndFrame();
    }
  }
  // Frames with the interface's input and draw-list passes around the update, as the engine runs.
  void FramesWithInterface(int count) {
    engine::UiSystem& ui = scene.System<engine::UiSystem>();
    for (int i = 0; i < count; ++i) {
      ui.HandleInput();
      scene.Update(1.f / 60.f);
      ui.BuildDrawList();
      scene.EndFrame();
    }
  }

 private:
  explicit GameSceneRun(std::optional<std::filesystem::path> folder)
      : ownFolder(folder ? std::nullopt : std::make_optional<TempFolder>()),
        dataFolder(folder ? *folder : ownFolder->path()),
        preferences(dataFolder.root() / "prefs.json") {
    scene.Provide<engine::TextResources>(&resources);
    scene.Provide<engine::Application>(&application);
    scene.Provide<engine::IAnalytics>(&analytics);
    scene.Provide<engine::DataFolder>(&dataFolder);
    scene.Provide<engine::Preferences>(&preferences);
    // The game's texts in English unless a test chooses, whatever the system's language.
    if (preferences.GetString(game::Strings::kLanguageKey).empty()) preferences.SetString(game::Strings::kLanguageKey, "en");
  }
};

}  // namespace test_support
