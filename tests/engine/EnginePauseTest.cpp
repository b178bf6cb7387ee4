// The player's own pause (the settings panel's Pause) in the frame loop: from the next frame the
// scene stands still and the application raises onPause once, with the preferences saved as for a
// trip to the background; a trip to the background and back while paused by the player keeps the
// game paused; Resume runs the scene again.

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "app/TempFolder.h"
#include "platform/app/CommandLine.h"
#include "platform/app/Preferences.h"
#include "platform/core/Application.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"

namespace {

struct Record {
  int updates = 0;
  std::vector<bool> pauses;  // every onPause, in order
};

class Watcher : public engine::Component {
 public:
  explicit Watcher(Record* record) : _record(record) {}

 protected:
  void Awake() override {
    if (auto* application = scene().Get<engine::Application>())
      application->onPause.Subscribe([this](bool paused) { _record->pauses.push_back(paused); });
  }
  void Update() override { ++_record->updates; }

 private:
  Record* _record;
};

TEST(EnginePause, ThePlayersPauseStopsTheSceneRaisesOnePauseAndSavesUntilResumed) {
  TempFolder folder;
  engine::LogCapture quiet;
  engine::Options options;
  options.headless = true;
  options.frames = 100;
  options.dataDir = folder.path().string();
  options.seed = 1;
  Record record;
  engine::Engine engine(options);
  ASSERT_TRUE(engine.Begin([&record](engine::Scene& scene, int) {
    scene.CreateObject("Watcher")->AddComponent<Watcher>(&record);
  }));
  engine::Application& application = *engine.scene().Get<engine::Application>();
  engine::Preferences& preferences = *engine.scene().Get<engine::Preferences>();

  for (int i = 0; i < 3; ++i) engine.Step(1.f / 60.f);
  EXPECT_EQ(record.updates, 3);
  preferences.SetInt("SoundOn", 0);  // a change not yet on disk
  application.SetPlayerPaused(true);
  for (int i = 0; i < 5; ++i) engine.Step(1.f / 60.f);
  EXPECT_EQ(record.updates, 3) << "the scene stands still while paused";
  EXPECT_EQ(record.pauses, std::vector<bool>{true});
  EXPECT_TRUE(std::filesystem::exists(folder.path() / engine::Preferences::kFileName)) << "saved as a pause saves";
  EXPECT_EQ(engine::Preferences(folder.path() / engine::Preferences::kFileName).GetInt("SoundOn", 1), 0);

  application.SetPlayerPaused(false);
  for (int i = 0; i < 2; ++i) engine.Step(1.f / 60.f);
  EXPECT_EQ(record.updates, 5);
  EXPECT_EQ(record.pauses, (std::vector<bool>{true, false}));
  engine.Quit();
  engine.Step(1.f / 60.f);
  EXPECT_EQ(engine.End(), 0);
}

}  // namespace
