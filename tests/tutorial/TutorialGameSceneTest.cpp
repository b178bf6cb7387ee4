// The tutorial as the game scene builds it with the shipped assets: a first start shows the
// driving panel with its hand, in the language of the preference; a record with the completion
// flag (a fresh level after a won one, or a continued game) shows nothing and keeps the flag.

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "app/GameScene.h"
#include "support/GameSceneRun.h"
#include "game/flow/GoldenRush.h"
#include "game/services/ADS.h"
#include "game/flow/tutorial/TutorialArm.h"
#include "game/flow/tutorial/TutorialCardPlacement.h"
#include "game/flow/tutorial/TutorialManager.h"
#include "game/flow/tutorial/TutorialPanel.h"
#include "game/menu/MenuBuyButton.h"
#include "game/menu/UpgradeMenu.h"
#include "game/persistence/DataPersistenceManager.h"
#include "game/playfield/TeckTrack.h"
#include "game/stations/UpgradeStation.h"
#include "game/train/Train.h"
#include "game/train/TrainEngine.h"
#include "game/train/Train.h"
#include "platform/app/AtomicFile.h"
#include "platform/app/CommandLine.h"
#include "platform/app/DataFolder.h"
#include "platform/app/Preferences.h"
#include "platform/app/TextResources.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/services/FakeAnalytics.h"
#include "platform/spline/Spline.h"
#include "platform/spline/SplineFollower.h"
#include "platform/spline/SplinePositioner.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace {

constexpr int kStartFrames = 60;  // the persistence manager's frame, the spawn and some spare

// Starts the game on the given folder and runs it until the tutorial has had time to begin. Two
// runs on the same folder, one after the other, stand for closing the game and starting it again.
struct GameRun : test_support::GameSceneRun {
  explicit GameRun(const TempFolder& folder, const std::string& language = "en") : GameSceneRun(folder.path()) {
    // The preference has to be stored before Build, since the hints take their language from it.
    preferences.SetString("Language", language);
    Build();
    Frames(kStartFrames);
  }
  game::TutorialManager& tutorial() { return *scene.FindFirst<game::TutorialManager>(true); }
  // Matches the whole line, so a message that merely contains the text does not count.
  bool Logged(const std::string& line) const {
    for (const std::string& info : log.lines())
      if (info == line) return true;
    return false;
  }
  // Counts by the state in the hierarchy, so a panel that is active itself but sits under an
  // inactive parent is not shown.
  int ShownPanels() const {
    int shown = 0;
    for (game::TutorialPanel* panel : scene.FindAll<game::TutorialPanel>(true))
      if (panel->gameObject().activeInHierarchy()) ++shown;
    return shown;
  }
  // False at the first buy button that does not react; with no buttons at all it would be true.
  bool AllButtonsReact() {
    for (game::MenuBuyButton* button : scene.FindFirst<game::UpgradeMenu>(true)->_buyButtons)
      if (!button->button->interactable) return false;
    return true;
  }
};

// A missing file reads as an empty object, so value() then returns the caller's default. The
// callers pass the opposite of what they expect, which makes a save without the flag fail the
// test. Text that cannot be parsed gives a discarded value instead of an exception at this point.
nlohmann::json Save(const TempFolder& folder) {
  const std::string text = engine::AtomicFile::ReadAll(folder / "data", engine::AtomicFile::kSaveLimit).value_or("{}");
  return nlohmann::json::parse(text, nullptr, false);
}

TEST(TutorialGameScene, AFirstStartShowsTheDrivingPanelWithItsHand) {
  TempFolder folder;
  GameRun run(folder);
  run.Frames(30);  // the panel's fade in
  game::TutorialManager& tutorial = run.tutorial();
  EXPECT_NE(tutorial.player, nullptr);
  EXPECT_NE(tutorial.sellingStation, nullptr);
  EXPECT_NE(tutorial.upgradeMenu, nullptr);
  EXPECT_TRUE(run.Logged("tutorial: step 1 of 5"));
  // The log counts steps from 1 and the index from 0. This one is an ASSERT because the panel is
  // used right after it.
  ASSERT_EQ(tutorial.currentPanelIndex(), 0);
  EXPECT_EQ(run.ShownPanels(), 1);
  game::TutorialPanel* panel = tutorial.currentPanel();
  EXPECT_NEAR(panel->canvasGroup()->alpha, 1.f, 1e-4f);
  auto* arm = panel->gameObject().GetComponentInChildren<game::TutorialArm>();
  ASSERT_NE(arm, nullptr);
  EXPECT_TRUE(arm->gameObject().activeInHierarchy());
  EXPECT_NEAR(arm->alpha(), 1.f, 1e-4f);
  auto* hint = panel->gameObject().GetComponentInChildren<engine::Text>();
  ASSERT_NE(hint, nullptr);
  bool english = false;
  // The hint is looked for by its text in the whole scene, so the test does not depend on where in
  // the panel it sits.
  for (engine::Text* text : run.scene.FindAll<engine::Text>())
    if (text->text == "Hold the screen to drive") english = true;
  EXPECT_TRUE(english);
  // The first step asks the player to drive, so the tutorial must leave acceleration allowed.
  EXPECT_TRUE(run.tutorial().player->canAccelerate);
}

TEST(TutorialGameScene, TheLanguagePreferenceChoosesTheChineseHints) {
  TempFolder folder;
  GameRun run(folder, "zh");
  bool chinese = false;
  for (engine::Text* text : run.scene.FindAll<engine::Text>())
    if (text->text == "按住屏幕，火车前进") chinese = true;
  EXPECT_TRUE(chinese);
}

TEST(TutorialGameScene, AFreshLevelAfterACompletedTutorialShowsNothingAndKeepsTheFlag) {
  TempFolder folder;
  {
    // The inner scope ends this run before the next one opens the same folder.
    GameRun run(folder);
    // Sets the flag directly instead of playing through the five steps.
    game::DataPersistenceManager::instance->gameData->isTutorialCompleted = true;
    game::DataPersistenceManager::instance->SetLevelLoad();  // the field is cleared: save, then mark
    game::DataPersistenceManager::instance->SaveGame();      // the next level
  }
  GameRun next(folder);
  // No saved game is found, yet the flag is set: marking the next level drops the field but
  // carries the completed tutorial over.
  EXPECT_FALSE(next.Logged("Data found."));
  EXPECT_TRUE(next.tutorial().isCompleted());
  EXPECT_EQ(next.ShownPanels(), 0);
  EXPECT_FALSE(next.Logged("tutorial: step 1 of 5"));
  EXPECT_TRUE(next.AllButtonsReact());
  // Quitting writes the save, so the file is read only after it; the flag must survive this second
  // write too.
  next.application.onQuit.Raise();
  EXPECT_EQ(Save(folder).value("isTutorialCompleted", false), true);
}

TEST(TutorialGameScene, AnInterruptedTutorialStartsAgainFromItsFirstStep) {
  TempFolder folder;
  {
    GameRun run(folder);
    run.application.onQuit.Raise();
  }
  // The save does hold the flag, as false: the default passed here is true, so a missing entry
  // would not pass.
  EXPECT_EQ(Save(folder).value("isTutorialCompleted", true), false);
  GameRun next(folder);
  // Finding a save is not enough to skip the tutorial; with the flag still false it opens at the
  // first panel.
  EXPECT_TRUE(next.Logged("Data found."));
  EXPECT_EQ(next.tutorial().currentPanelIndex(), 0);
  EXPECT_EQ(next.ShownPanels(), 1);
}

}  // namespace

namespace {

// The level's countdown slides in under the HUD where the tutorial's card stands: the card moves
// below it for as long as it shows.
// On a landscape window the card keeps off the road and the docked menu: at the start, with the
// menu open at the workshop, and as the track grows and the camera backs away; it stays readable.
// On a portrait window it keeps its place under the HUD, full size.
TEST(TutorialGameScene, TheCardKeepsOffTheRoadAndTheDockedMenuAtEveryWindowShape) {
  const struct {
    const char* name;
    glm::vec2 window;
  } shapes[] = {
      {"phone 540x960", {540.f, 960.f}},
      {"desktop 1280x720", {1280.f, 720.f}},
      {"desktop 1920x1080", {1920.f, 1080.f}},
      {"landscape phone 844x390", {844.f, 390.f}},
  };
  for (const auto& shape : shapes) {
    SCOPED_TRACE(shape.name);
    TempFolder folder;
    GameRun run(folder);
    run.scene.System<engine::UiSystem>().SetWindowSize(shape.window);
    engine::Camera* camera = engine::Camera::Main(run.scene);
    ASSERT_NE(camera, nullptr);
    camera->SetScreenSize(shape.window);
    run.FramesWithInterface(30);
    game::TutorialPanel* panel = run.tutorial().currentPanel();
    ASSERT_NE(panel, nullptr);
    const auto* card = panel->gameObject().transform().children().at(0)->gameObject().GetComponent<engine::RectTransform>();
    const engine::Spline* road = run.scene.FindFirst<engine::Spline>();
    ASSERT_NE(road, nullptr);
    auto* workshop = run.scene.FindFirst<game::UpgradeStation>();
    ASSERT_TRUE(workshop && workshop->menu);
    const auto* menu = workshop->menu->GetComponent<engine::RectTransform>();
    const float factor = engine::Canvas::ScaleFactor(shape.window, engine::Canvas::kReferenceSize, 0.5f);
    const bool landscape = shape.window.x > shape.window.y;
    int menuSeen = 0;
    const auto check = [&](const std::string& moment) {
      SCOPED_TRACE(moment);
      const engine::UiRect c = card->rect();
      EXPECT_GE(c.min.x, -0.5f);
      EXPECT_LE(c.max.x, shape.window.x + 0.5f);
      if (!landscape) {
        EXPECT_NEAR(c.center().x, shape.window.x * 0.5f, 1.f) << "in the middle";
        EXPECT_NEAR(c.size().x, card->sizeDelta.x * factor, 1.f) << "at full size";
        return;
      }
      EXPECT_GE(c.size().y, card->sizeDelta.y * factor * game::TutorialCardPlacement::kMinScale - 0.5f) << "readable";
      for (int i = 0; i < 400; ++i) {
        const glm::vec3 p = camera->WorldToScreen(road->PositionAtFraction(i / 400.0));
        if (p.z > 0.f && c.Contains({p.x, p.y})) {
          ADD_FAILURE() << "the card " << c.min.x << "," << c.min.y << " .. " << c.max.x << "," << c.max.y
                        << " covers the road at " << p.x << "," << p.y;
          break;
        }
      }
      if (menu->gameObject().activeInHierarchy() && menu->transform().localScale().x > 0.99f) {
        ++menuSeen;
        const engine::UiRect m = menu->rect();
        EXPECT_FALSE(c.min.x < m.max.x && m.min.x < c.max.x && c.min.y < m.max.y && m.min.y < c.max.y)
            << "the card covers the menu";
      }
    };
    check("at the start");
    // The train at the workshop: the menu opens, docked at the right of a landscape window.
    auto* train = run.scene.FindFirst<game::Train>();
    const double at = workshop->gameObject().GetComponent<engine::SplinePositioner>()->fraction();
    for (int frame = 0; frame < 240; ++frame) {
      train->engine->follower->SetFraction(at);
      run.FramesWithInterface(1);
      if (frame % 20 == 19) check("at the workshop, frame " + std::to_string(frame));
    }
    if (landscape) {
      EXPECT_GT(menuSeen, 0) << "the menu opened";
    }
    // Away from the stations, the track growing a circle at a time.
    auto* track = run.scene.FindFirst<game::TeckTrack>();
    for (int circle = 0; circle < 4; ++circle) {
      track->ExpandCircle();
      for (int frame = 0; frame < 150; ++frame) {
        train->engine->follower->SetFraction(0.3);
        run.FramesWithInterface(1);
        if (frame % 30 == 29) check("circle " + std::to_string(circle) + ", frame " + std::to_string(frame));
      }
    }
    ASSERT_EQ(run.tutorial().currentPanel(), panel) << "the same card all along";
  }
}

TEST(TutorialGameScene, TheCardStepsAsideForTheCountdown) {
  TempFolder folder;
  GameRun run(folder);
  engine::UiSystem& ui = run.scene.System<engine::UiSystem>();
  ui.SetWindowSize({540.f, 960.f});
  run.FramesWithInterface(30);
  game::TutorialPanel* panel = run.tutorial().currentPanel();
  ASSERT_NE(panel, nullptr);
  const auto* card = panel->gameObject().transform().children().at(0)->gameObject().GetComponent<engine::RectTransform>();
  const engine::UiRect before = card->rect();
  run.scene.input().PressKey("i");  // the level end's test key
  run.FramesWithInterface(1);
  run.scene.input().ReleaseKey("i");
  const auto* pill = run.scene.FindFirst<game::GoldenRush>(true)->gameObject().GetComponent<engine::RectTransform>();
  for (int frame = 0; frame < 120; ++frame) {  // the pill's slide and some
    run.FramesWithInterface(1);
    const engine::UiRect a = card->rect(), b = pill->rect();
    ASSERT_FALSE(a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y)
        << "frame " << frame << ": card " << a.min.y << ".." << a.max.y << ", pill " << b.min.y << ".." << b.max.y;
  }
  EXPECT_GT(card->rect().min.y, before.min.y) << "moved down";
}

}  // namespace

namespace {

// The game scene tells the advertisement controller about the moment: the tutorial still running,
// an open menu, the level's end.
TEST(TutorialGameScene, AdvertisementsWaitForTheTutorialAnOpenMenuAndStopAtTheLevelsEnd) {
  TempFolder folder;
  GameRun run(folder);
  game::ADS* ads = game::ADS::instance;
  ASSERT_NE(ads, nullptr);
  ASSERT_TRUE(ads->tutorialCompleted && ads->busy && ads->levelEnding);
  EXPECT_FALSE(ads->tutorialCompleted());
  EXPECT_FALSE(ads->busy());
  EXPECT_FALSE(ads->levelEnding());
  EXPECT_FLOAT_EQ(ads->adShowFrequency, 180.f);
  EXPECT_FLOAT_EQ(ads->firstAdAfter, 180.f);

  engine::GameObject* menu = run.scene.FindFirst<game::UpgradeMenu>(true)->panel;
  menu->SetActive(true);
  EXPECT_TRUE(ads->busy());
  menu->SetActive(false);
  EXPECT_FALSE(ads->busy());

  run.scene.input().PressKey("i");  // the level end's test key
  run.Frames(1);
  run.scene.input().ReleaseKey("i");
  EXPECT_TRUE(ads->levelEnding());
}

}  // namespace
