// The level's end in a small scene: the countdown's labels from the first frame to the win panel,
// `level_finish` with the level just finished and the reload into the next one, a double tap on
// continue, and the start cover waiting for the spawner.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/TempFolder.h"
#include "game/flow/FadingPanel.h"
#include "game/flow/FlowSettings.h"
#include "game/flow/GoldenRush.h"
#include "game/flow/LevelFlowBuilder.h"
#include "game/flow/LoadingController.h"
#include "game/flow/PanelConfetti.h"
#include "game/flow/WinPanel.h"
#include "game/persistence/DataPersistenceManager.h"
#include "game/playfield/GridSystem.h"
#include "game/resources/ResourcesSpawner.h"
#include "game/train/Train.h"
#include "platform/app/AtomicFile.h"
#include "platform/app/DataFolder.h"
#include "platform/app/Preferences.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/ParticleBurst.h"
#include "platform/ui/RectTransform.h"
#include "platform/services/FakeAnalytics.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace {

using game::DataPersistenceManager;

constexpr float kFrame = 1.f / 60.f;

engine::Routine NoSpawn() { co_return; }

// A scene with the persistence manager on a tiny grid, a train and a spawner that are never
// started (only their flags and event are used), and the level flow built on them.
struct FlowScene {
  TempFolder folder;
  engine::Application application;
  engine::FakeAnalytics analytics;
  engine::DataFolder dataFolder{folder.path()};
  std::unique_ptr<engine::Preferences> preferences;
  engine::Scene scene;
  engine::LogCapture log;
  game::FlowSettings settings;
  DataPersistenceManager* manager = nullptr;
  game::Train* train = nullptr;
  game::ResourcesSpawner* spawner = nullptr;
  game::LevelFlow flow;
  int builds = 0;  // scene loads after the first

  explicit FlowScene(int storedLevel = 0) {
    preferences = std::make_unique<engine::Preferences>(folder / "prefs.json");
    if (storedLevel != 0) preferences->SetInt(DataPersistenceManager::kLevelKey, storedLevel);
    scene.Provide<engine::Application>(&application);
    scene.Provide<engine::IAnalytics>(&analytics);
    scene.Provide<engine::DataFolder>(&dataFolder);
    scene.Provide<engine::Preferences>(preferences.get());
    scene.SetBuilder([this](engine::Scene&, int) { ++builds; });
  }

  void Build(engine::Transform* camera = nullptr) {
    auto* grid = scene.CreateObject("Grid")->AddComponent<game::GridSystem>(4, 3, 1.f);
    manager = scene.CreateObject("Persistence")->AddComponent<DataPersistenceManager>();
    manager->_grid = grid;
    manager->spawn = [] { return NoSpawn(); };
    engine::GameObject* idle = scene.CreateObject("Never started");
    idle->SetActive(false);
    train = idle->AddComponent<game::Train>();
    spawner = idle->AddComponent<game::ResourcesSpawner>();
    flow = game::LevelFlowBuilder::Build(scene, settings, train, spawner, camera);
  }
  void Frame(float dt = kFrame) {
    scene.Update(dt);
    scene.EndFrame();
  }
  void Frames(int count, float dt = kFrame) {
    for (int i = 0; i < count; ++i) Frame(dt);
  }
  bool WinShown() const { return flow.winPanel->gameObject().activeInHierarchy(); }
  bool CountdownShown() const { return flow.countdown->gameObject().activeInHierarchy(); }
  std::string Label() const { return flow.countdown->textField->text; }
  std::vector<std::string> Events(const std::string& name) const {
    std::vector<std::string> found;
    for (const std::string& line : analytics.Trace())
      if (line.find(name) != std::string::npos) found.push_back(line);
    return found;
  }
  nlohmann::json SavedFile() const {
    auto text = engine::AtomicFile::ReadAll(folder / "data", engine::AtomicFile::kSaveLimit);
    return text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
  }
};

struct CountdownCase {
  float timeToCollect;
  float frame;
  const char* firstLabel;
};

class Countdown : public ::testing::TestWithParam<CountdownCase> {};

TEST_P(Countdown, RunsFromTheFirstLabelDownToZeroThenStopsTheTrainAndShowsTheWinPanel) {
  const CountdownCase c = GetParam();
  FlowScene s;
  s.settings.timeToCollect = c.timeToCollect;
  s.Build();
  s.Frames(3, c.frame);  // the manager has made its record; the event comes after a frame of c.frame
  ASSERT_TRUE(s.manager->gameData);
  EXPECT_FALSE(s.CountdownShown());

  s.spawner->OnAllResourcesDestroyed.Raise();
  ASSERT_TRUE(s.CountdownShown());
  EXPECT_EQ(s.Label(), c.firstLabel);  // the first step ran inside the event
  // The field was cleared: marked for a fresh level and saved in one step, so a quit from here on
  // never replays the won level.
  EXPECT_EQ(s.SavedFile().value("restartLevel", false), true);
  EXPECT_TRUE(s.manager->gameData->restartLevel);

  std::vector<std::string> labels{s.Label()};
  int frames = 0;
  while (!s.WinShown() && frames < 100000) {
    EXPECT_TRUE(s.train->canAccelerate) << "the train drives while the player collects";
    s.Frame(c.frame);
    ++frames;
    if (s.CountdownShown()) labels.push_back(s.Label());
  }
  ASSERT_TRUE(s.WinShown());
  EXPECT_FALSE(s.CountdownShown());
  EXPECT_FALSE(s.train->canAccelerate);
  EXPECT_EQ(labels.back(), "0");
  for (std::size_t i = 1; i < labels.size(); ++i)
    EXPECT_LE(std::stof(labels[i]), std::stof(labels[i - 1])) << "label " << i << " went back up";
  for (const std::string& label : labels) EXPECT_NE(label, "-0");
  // Shown in the frame after the time ran out: one step per frame.
  EXPECT_NEAR(s.flow.controller->timePassed(), c.timeToCollect, c.frame + 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Lengths, Countdown,
                         ::testing::Values(CountdownCase{40.f, kFrame, "40"},  // 39.983 rounds up
                                           CountdownCase{5.f, 0.1f, "5"},      // 4.9
                                           CountdownCase{1.55f, 0.1f, "1"}));  // 1.45

TEST(LevelFlow, TheCountdownSlidesDownToItsPlaceAndFiresTheConfetti) {
  FlowScene s;
  engine::GameObject* camera = s.scene.CreateObject("Camera");
  s.Build(&camera->transform());
  s.Frames(3);
  auto* particles = s.scene.FindFirst<engine::ParticleBurst>();
  ASSERT_NE(particles, nullptr) << "the confetti rides on the camera";
  EXPECT_EQ(particles->aliveCount(), 0);
  const engine::RectTransform& label = *s.flow.countdown->gameObject().GetComponent<engine::RectTransform>();
  EXPECT_EQ(label.anchoredPosition.y, s.settings.countdownStartY) << "above the top edge until needed";
  s.spawner->OnAllResourcesDestroyed.Raise();
  EXPECT_GT(particles->aliveCount(), 0);
  s.Frames(30);
  EXPECT_GT(label.anchoredPosition.y, s.settings.countdownTargetY) << "still sliding after half a second";
  s.Frames(31);
  EXPECT_EQ(label.anchoredPosition.y, s.settings.countdownTargetY);
}

TEST(LevelFlow, TheWinPanelFadesInThenItsButtonPopsIn) {
  FlowScene s;
  s.settings.timeToCollect = 0.f;
  s.Build();
  s.Frames(3);
  s.spawner->OnAllResourcesDestroyed.Raise();
  s.Frame();
  ASSERT_TRUE(s.WinShown());
  const engine::CanvasGroup& group = *s.flow.winPanel->_canvasGroup;
  const engine::Transform& button = s.flow.winPanel->_continueButton->transform();
  // With the shipped 0.6 s: the card's alpha over 0.4 s, the button from 0.2 s to 0.8 s.
  const struct {
    int frames;  // since the panel was shown
    float alphaMin, alphaMax, scaleMin, scaleMax;
  } steps[] = {
      {6, 0.1f, 0.99f, 0.f, 0.f},     // 0.1 s: fading in, the button not yet there
      {30, 1.f, 1.f, 0.5f, 1.2f},     // 0.5 s: the card is in, the button overshooting toward 1
      {60, 1.f, 1.f, 1.f, 1.f},       // 1 s: all settled
  };
  int shown = 1;
  for (const auto& step : steps) {
    s.Frames(step.frames - shown);
    shown = step.frames;
    EXPECT_GE(group.alpha, step.alphaMin) << step.frames;
    EXPECT_LE(group.alpha, step.alphaMax) << step.frames;
    EXPECT_GE(button.localScale().x, step.scaleMin) << step.frames;
    EXPECT_LE(button.localScale().x, step.scaleMax) << step.frames;
  }
}

TEST(LevelFlow, TheIKeyAfterTheFieldIsClearedDoesNotRunASecondCountdown) {
  FlowScene s;
  s.settings.timeToCollect = 2.f;
  s.Build();
  s.Frames(3);
  s.spawner->OnAllResourcesDestroyed.Raise();
  s.Frames(30);  // half a second in
  s.scene.input().TapKey("i");
  s.Frames(1);
  const float afterKey = s.flow.controller->timePassed();
  s.Frames(10);
  // One routine counts: ten frames add ten frames' time, not twenty.
  EXPECT_NEAR(s.flow.controller->timePassed() - afterKey, 10 * kFrame, 1e-4f);
  s.Frames(120);
  EXPECT_TRUE(s.WinShown());
}

TEST(LevelFlow, TheIKeyStartsTheLevelEndOnceTheLevelHasStarted) {
  FlowScene s;
  s.Build();
  s.scene.input().TapKey("i");
  s.Frames(1);
  EXPECT_FALSE(s.flow.controller->countdownStarted()) << "no record to mark yet";
  s.Frames(2);
  s.scene.input().TapKey("i");
  s.Frames(1);
  EXPECT_TRUE(s.CountdownShown());
  EXPECT_TRUE(s.flow.controller->countdownStarted());
}

// Runs a level from the cleared field to the reload, clicking continue `clicks` times: once at
// first, the rest spread over the fade.
void WinAndContinue(FlowScene& s, int clicks) {
  s.settings.timeToCollect = 1.f;
  s.Build();
  s.Frames(3);
  s.spawner->OnAllResourcesDestroyed.Raise();
  for (int i = 0; i < 200 && !s.WinShown(); ++i) s.Frame();
  ASSERT_TRUE(s.WinShown());
  s.Frames(60);  // the button has popped in
  engine::Button* button = s.flow.winPanel->_continueButton;
  button->Click();
  EXPECT_FALSE(button->interactable) << "the first click turns the button off";
  for (int i = 1; i < clicks; ++i) {
    s.Frames(5);
    button->Click();
  }
}

TEST(LevelFlow, TheWinPanelsConfettiFallsOutOfSightAndItsChipsAreHidden) {
  FlowScene s;
  s.settings.timeToCollect = 0.5f;
  s.Build();
  s.Frames(3);
  s.spawner->OnAllResourcesDestroyed.Raise();
  for (int i = 0; i < 100 && !s.WinShown(); ++i) s.Frame();
  ASSERT_TRUE(s.WinShown());
  game::PanelConfetti& confetti = *s.flow.winPanel->_confetti;
  EXPECT_TRUE(confetti.playing());
  const engine::Transform& chips = confetti.transform();
  ASSERT_EQ(chips.children().size(), static_cast<std::size_t>(game::PanelConfetti::kPieces));
  s.Frames(static_cast<int>(game::PanelConfetti::kLifetime / kFrame) + 2);
  EXPECT_FALSE(confetti.playing());
  for (const engine::Transform* chip : chips.children()) EXPECT_FALSE(chip->gameObject().activeSelf());
}

TEST(LevelFlow, ContinueFadesOutThenReportsTheFinishedLevelRaisesItSavesAndReloads) {
  FlowScene s(/*storedLevel=*/7);
  WinAndContinue(s, 1);
  EXPECT_EQ(s.manager->Level, 7);
  // The fade runs first: nothing is reported or reloaded until the cover is opaque.
  engine::CanvasGroup* cover = s.flow.cover->_canvasGroup;
  const int fadeFrames = static_cast<int>(s.settings.fadeDuration / kFrame) - 2;
  s.Frames(fadeFrames);
  EXPECT_TRUE(s.Events("level_finish").empty());
  EXPECT_EQ(s.builds, 0);
  EXPECT_GT(cover->alpha, 0.9f);

  s.Frames(6);
  EXPECT_EQ(s.Events("level_finish"), std::vector<std::string>{R"(json level_finish {"level_number":"7"})"});
  EXPECT_EQ(s.builds, 1) << "the game scene is loaded again";
  EXPECT_EQ(s.preferences->GetInt(DataPersistenceManager::kLevelKey), 8);
  const nlohmann::json saved = s.SavedFile();
  EXPECT_EQ(saved.value("restartLevel", false), true) << "the next scene starts a fresh level";
  // The report is flushed at once.
  const std::vector<std::string> trace = s.analytics.Trace();
  ASSERT_GE(trace.size(), 2u);
  EXPECT_EQ(trace[trace.size() - 1], "flush");
  EXPECT_EQ(trace[trace.size() - 2], R"(json level_finish {"level_number":"7"})");
}

TEST(LevelFlow, MoreClicksOnContinueDuringTheFadeDoNothing) {
  FlowScene s;
  WinAndContinue(s, 4);
  s.Frames(120);
  EXPECT_EQ(s.Events("level_finish").size(), 1u);
  EXPECT_EQ(s.builds, 1);
  EXPECT_EQ(s.preferences->GetInt(DataPersistenceManager::kLevelKey), 1);
}

struct CoverCase {
  const char* name;
  bool waitToFullSpawn;
  float spawnedAt;      // seconds; negative: never
  float fadeFrom;       // the first frame the cover is less than opaque comes after this ...
  float fadeBy;         // ... and by this
};

class Cover : public ::testing::TestWithParam<CoverCase> {};

TEST_P(Cover, StaysOpaqueUntilTheGridIsFilledThenFadesAway) {
  const CoverCase c = GetParam();
  FlowScene s;
  s.Build();
  s.flow.cover->_waitToFullSpawn = c.waitToFullSpawn;
  engine::CanvasGroup* cover = s.flow.cover->_canvasGroup;
  EXPECT_EQ(cover->alpha, 1.f);
  double fadeStart = -1.0;
  for (int i = 0; i < 600 && fadeStart < 0.0; ++i) {
    if (c.spawnedAt >= 0.f && s.scene.time().time() >= c.spawnedAt) s.spawner->finishedSpawning = true;
    s.Frame();
    if (cover->alpha < 1.f) fadeStart = s.scene.time().time();
  }
  if (c.fadeFrom < 0.f) {
    EXPECT_LT(fadeStart, 0.0) << "the cover never lifts while the grid is not filled";
    EXPECT_EQ(cover->alpha, 1.f);
    return;
  }
  EXPECT_GT(fadeStart, c.fadeFrom);
  EXPECT_LE(fadeStart, c.fadeBy);
  s.Frames(static_cast<int>(s.settings.fadeDuration / kFrame) + 2);
  EXPECT_EQ(cover->alpha, 0.f);
}

INSTANTIATE_TEST_SUITE_P(
    Spawns, Cover,
    ::testing::Values(
        // Filled before the first look at 0.4 s: the fade starts then.
        CoverCase{"FilledEarly", true, 0.f, 0.39f, 0.4f + 3 * kFrame},
        // Filled at 2.03 s: the looks every 0.1 s after 0.4 s see it at the next one.
        CoverCase{"FilledLate", true, 2.03f, 2.03f, 2.2f},
        CoverCase{"NeverFilled", true, -1.f, -1.f, -1.f},
        // Not waiting: the fade starts after the delay whatever the spawner does.
        CoverCase{"NotWaiting", false, -1.f, 0.39f, 0.4f + 3 * kFrame}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
