// The campaign in the real game scene: every listed level (and a level of a later lap) opens on its
// own layout and field and plays its first frames; the HUD and the cover name it; the win panel
// shows what was achieved and what comes next; a save and "LevelSave" carry a player to the right
// level, across fields of different sizes.

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/TempFolder.h"
#include "content/AssetsCopy.h"
#include "game/collection/Inventory.h"
#include "game/flow/LevelStats.h"
#include "game/flow/LoadingController.h"
#include "game/flow/WinPanel.h"
#include "game/persistence/DataPersistenceManager.h"
#include "game/playfield/GridSystem.h"
#include "game/playfield/TeckTrack.h"
#include "game/resources/Campaign.h"
#include "game/resources/ResourceVein.h"
#include "game/resources/ResourcesSpawner.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Transform.h"
#include "platform/ui/Text.h"
#include "support/GameSceneRun.h"

namespace {

using ::testing::HasSubstr;

game::Campaign Shipped() { return game::Campaign::Load(content_test::ShippedAssets() / game::Campaign::kFile); }

// The text of the label `name` whose parent is called `parent`; empty when there is none.
std::string Label(engine::Scene& scene, const std::string& parent, const std::string& name) {
  for (engine::Text* text : scene.FindAll<engine::Text>(true)) {
    const engine::Transform* up = text->transform().parent();
    if (text->gameObject().name() == name && up && up->gameObject().name() == parent) return text->text;
  }
  return {};
}

struct LevelRun : test_support::GameSceneRun {
  explicit LevelRun(int level) { Start(level); }
  LevelRun(const std::filesystem::path& folder, int level) : GameSceneRun(folder) { Start(level); }
  void Start(int level) {
    if (level >= 0) preferences.SetInt(game::DataPersistenceManager::kLevelKey, level);
    Build();
  }
  game::ResourcesSpawner* spawner() { return scene.FindFirst<game::ResourcesSpawner>(); }
};

TEST(CampaignScene, EveryLevelOpensOnItsOwnLayoutAndFieldAndPlaysItsFirstFrames) {
  const game::Campaign campaign = Shipped();
  ASSERT_TRUE(campaign.usable());
  std::vector<int> numbers;
  for (int i = 0; i < static_cast<int>(campaign.levels.size()); ++i) numbers.push_back(i);
  numbers.push_back(static_cast<int>(campaign.levels.size()) + 2);  // a level of the first lap
  for (int number : numbers) {
    const game::Campaign::Level level = campaign.At(number);
    SCOPED_TRACE(level.layout);
    LevelRun run(number);
    game::ResourcesSpawner* spawner = run.spawner();
    ASSERT_NE(spawner, nullptr);
    for (int frame = 0; frame < 300 && !spawner->finishedSpawning; ++frame) run.Frames(1);  // 30 veins a frame
    ASSERT_TRUE(spawner->finishedSpawning);
    EXPECT_EQ(spawner->levelData.levelName, level.layout);
    ASSERT_NE(game::GridSystem::instance, nullptr);
    EXPECT_EQ(game::GridSystem::instance->width, level.field);
    EXPECT_EQ(game::GridSystem::instance->height, level.field);
    EXPECT_EQ(spawner->lastResourceCountID(), level.field * level.field - 11 * 11);  // every cell outside the track
    EXPECT_EQ(spawner->currentCircleVeins().size(), 48u);
    // The level's toughness is in its veins: the first ring is level 0 of the durability table.
    const game::ResourceVein* first = spawner->currentCircleVeins()[0];
    EXPECT_GE(first->maxDurability, std::floor(30.0 * level.toughness));
    run.Frames(120);  // the train drives into the field
    for (const std::string& line : run.log.errors()) EXPECT_EQ(line.rfind("ADS:", 0), 0u) << line;
    EXPECT_EQ(Label(run.scene, "Level Counter", "Level"), "Level " + std::to_string(number + 1));
  }
}

TEST(CampaignScene, TheCoverNamesTheLevelInEachLanguage) {
  struct Case {
    const char* language;
    int level;
    const char* number;
    const char* name;
  };
  const Case cases[] = {
      {"en", 0, "Level 1", "Meadow"},
      {"en", 1, "Level 2", "Rings"},
      {"zh", 10, "第11关", "爱心"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    test_support::GameSceneRun run;
    run.preferences.SetString(game::Strings::kLanguageKey, c.language);
    run.preferences.SetInt(game::DataPersistenceManager::kLevelKey, c.level);
    run.Build();
    EXPECT_EQ(Label(run.scene, "Cover", "Level"), c.number);
    EXPECT_EQ(Label(run.scene, "Cover", "Level Name"), c.name);
    EXPECT_EQ(Label(run.scene, "Level Counter", "Level"), c.number);
  }
}

TEST(CampaignScene, TheWinPanelShowsTheLevelsTimePartsAndCoinsAndWhatComesNextWithoutBankingCoins) {
  LevelRun run(1);  // the second level: Rings, then Stripes
  run.Frames(60);
  auto* inventory = run.scene.FindFirst<game::Inventory>(true);
  ASSERT_NE(inventory, nullptr);
  auto* stats = run.scene.FindFirst<game::LevelStats>(true);
  ASSERT_NE(stats, nullptr);
  const float before = inventory->money();
  inventory->AddResource(game::ResourceType::Gold, 250.f);   // sold
  inventory->AddResource(game::ResourceType::Gold, -100.f);  // spent: not an earning
  inventory->AddResource(game::ResourceType::Gold, 50.f);
  EXPECT_DOUBLE_EQ(stats->coinsEarned(), 300.0);
  EXPECT_FLOAT_EQ(inventory->money(), before + 200.f);
  for (game::ResourceVein* vein : run.scene.FindAll<game::ResourceVein>(true)) vein->partsDropped = 0;
  run.spawner()->currentCircleVeins()[0]->partsDropped = 7;
  run.spawner()->currentCircleVeins()[1]->partsDropped = 5;

  run.Frames(3600 - 60);  // a minute in all
  auto* flow = run.scene.FindFirst<game::LoadingController>(true);
  ASSERT_NE(flow, nullptr);
  flow->timeToCollect = 0.5f;
  flow->StartCountDown();
  run.Frames(90);
  auto* panel = run.scene.FindFirst<game::WinPanel>(true);
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->gameObject().activeInHierarchy());
  EXPECT_EQ(panel->_levelText->text, "Level 2");
  EXPECT_EQ(panel->_nameText->text, "Rings");
  EXPECT_THAT(panel->_timeText->text, ::testing::MatchesRegex("Time (0:59|1:0[0-2])"));  // from the level's start
  EXPECT_EQ(panel->_partsText->text, "Parts mined 12");
  EXPECT_EQ(panel->_rewardText->text, "Coins earned 300");
  EXPECT_EQ(panel->_nextText->text, "Next: Level 3, Stripes");
  for (engine::Text* text : run.scene.FindAll<engine::Text>(true))
    EXPECT_THAT(text->text, ::testing::Not(HasSubstr("banked"))) << text->gameObject().name();
  const double shown = stats->playTime();
  run.Frames(600);
  EXPECT_DOUBLE_EQ(stats->playTime(), shown) << "the count stops when the panel shows";
}

// A level played over two sessions adds up its time and coins; the next level starts from zero.
TEST(CampaignScene, TheLevelsCountsGoOnAfterASaveAndStartAgainOnTheNextLevel) {
  TempFolder folder;
  {
    LevelRun run(folder.path(), 2);
    run.Frames(60 * 30);
    run.scene.FindFirst<game::Inventory>(true)->AddResource(game::ResourceType::Gold, 40.f);
    run.application.onPause.Raise(true);  // saves
  }
  {
    LevelRun run(folder.path(), -1);
    run.Frames(60 * 10);
    auto* stats = run.scene.FindFirst<game::LevelStats>(true);
    EXPECT_NEAR(stats->playTime(), 39.0, 1.0);
    EXPECT_DOUBLE_EQ(stats->coinsEarned(), 40.0);
    EXPECT_EQ(Label(run.scene, "Level Counter", "Level"), "Level 3");
    game::DataPersistenceManager::instance->SetLevelLoad();  // won: save, then mark
    game::DataPersistenceManager::instance->Level += 1;
    game::DataPersistenceManager::instance->SaveGame();
  }
  LevelRun next(folder.path(), -1);
  next.Frames(60);
  EXPECT_EQ(Label(next.scene, "Level Counter", "Level"), "Level 4");
  EXPECT_LT(next.scene.FindFirst<game::LevelStats>(true)->playTime(), 2.0);
  EXPECT_DOUBLE_EQ(next.scene.FindFirst<game::LevelStats>(true)->coinsEarned(), 0.0);
}

// The save and "LevelSave" as today's game writes them: a level in the middle of play continues on
// the level of that number, and a won level's record (made on a 40 x 40 field) starts the next
// level fresh on its larger field, keeping the tutorial, without calling the save broken.
TEST(CampaignScene, ASaveAndTheLevelNumberContinueOnTheRightLevelOfTheList) {
  const game::Campaign campaign = Shipped();
  TempFolder folder;
  {
    LevelRun run(folder.path(), 2);
    run.Frames(60);
    run.scene.input().TapKey("e");
    run.Frames(30);
    run.scene.FindFirst<game::Inventory>(true)->AddResource(game::ResourceType::Gold, 500.f);
    run.application.onPause.Raise(true);
  }
  {
    LevelRun run(folder.path(), -1);
    run.Frames(60);
    EXPECT_TRUE(run.log.Contains("Data found."));
    EXPECT_EQ(run.spawner()->levelData.levelName, campaign.At(2).layout);
    EXPECT_EQ(run.scene.FindFirst<game::TeckTrack>()->width, glm::ivec2(6, 6));
    EXPECT_GE(run.scene.FindFirst<game::Inventory>(true)->money(), 500.f);
    game::DataPersistenceManager::instance->gameData->isTutorialCompleted = true;
    game::DataPersistenceManager::instance->SetLevelLoad();
    game::DataPersistenceManager::instance->Level += 1;
    game::DataPersistenceManager::instance->SaveGame();
  }
  ASSERT_NE(campaign.At(3).field, campaign.At(2).field) << "the next level must have another field for this test";
  LevelRun next(folder.path(), -1);
  next.Frames(90);
  EXPECT_FALSE(next.log.Contains("Data found."));
  for (const std::string& line : next.log.errors()) EXPECT_EQ(line.rfind("ADS:", 0), 0u) << line;
  EXPECT_EQ(game::GridSystem::instance->width, campaign.At(3).field);
  EXPECT_EQ(next.spawner()->levelData.levelName, campaign.At(3).layout);
  ASSERT_TRUE(game::DataPersistenceManager::instance->gameData.has_value());
  EXPECT_TRUE(game::DataPersistenceManager::instance->gameData->isTutorialCompleted);
}

}  // namespace
