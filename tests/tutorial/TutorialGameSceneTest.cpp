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
#include "game/flow/tutorial/TutorialManager.h"
#include "game/flow/tutorial/TutorialPanel.h"
#include "game/menu/MenuBuyButton.h"
#include "game/menu/UpgradeMenu.h"
#include "game/persistence/DataPersistenceManager.h"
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
#include "platform/services/FakeAnalytics.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace {

constexpr int kStartFrames = 60;  // the persistence manager's frame, the spawn and some spare

struct GameRun : test_support::GameSceneRun {
  explicit GameRun(const TempFolder& folder, const std::string& language = "en") : GameSceneRun(folder.path()) {
    preferences.SetString("Language", language);
    Build();
    Frames(kStartFrames);
  }
  game::TutorialManager& tutorial() { return *scene.FindFirst<game::TutorialManager>(true); }
  bool Logged(const std::string& line) const {
    for (const std::string& info : log.lines())
      if (info == line) return true;
    return false;
  }
  int ShownPanels() const {
    int shown = 0;
    for (game::TutorialPanel* panel : scene.FindAll<game::TutorialPanel>(true))
      if (panel->gameObject().activeInHierarchy()) ++shown;
    return shown;
  }
  bool AllButtonsReact() {
    for (game::MenuBuyButton* button : scene.FindFirst<game::UpgradeMenu>(true)->_buyButtons)
      if (!button->button->interactable) return false;
    return true;
  }
};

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
  for (engine::Text* text : run.scene.FindAll<engine::Text>())
    if (text->text == "Hold the screen to drive") english = true;
  EXPECT_TRUE(english);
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
    GameRun run(folder);
    game::DataPersistenceManager::instance->gameData->isTutorialCompleted = true;
    game::DataPersistenceManager::instance->SetLevelLoad();  // the field is cleared: save, then mark
    game::DataPersistenceManager::instance->SaveGame();      // the next level
  }
  GameRun next(folder);
  EXPECT_FALSE(next.Logged("Data found."));
  EXPECT_TRUE(next.tutorial().isCompleted());
  EXPECT_EQ(next.ShownPanels(), 0);
  EXPECT_FALSE(next.Logged("tutorial: step 1 of 5"));
  EXPECT_TRUE(next.AllButtonsReact());
  next.application.onQuit.Raise();
  EXPECT_EQ(Save(folder).value("isTutorialCompleted", false), true);
}

TEST(TutorialGameScene, AnInterruptedTutorialStartsAgainFromItsFirstStep) {
  TempFolder folder;
  {
    GameRun run(folder);
    run.application.onQuit.Raise();
  }
  EXPECT_EQ(Save(folder).value("isTutorialCompleted", true), false);
  GameRun next(folder);
  EXPECT_TRUE(next.Logged("Data found."));
  EXPECT_EQ(next.tutorial().currentPanelIndex(), 0);
  EXPECT_EQ(next.ShownPanels(), 1);
}

}  // namespace

namespace {

// The level's countdown slides in under the HUD where the tutorial's card stands: the card moves
// below it for as long as it shows.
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
