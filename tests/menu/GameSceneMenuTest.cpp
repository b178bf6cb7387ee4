// The menu as the game scene builds it with the shipped assets: closed at the start with its four
// buttons at level 1, its levels written into the save and restored by the next scene on the same
// data folder, and the debug key that opens it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameScene.h"
#include "game/collection/Ladle.h"
#include "game/common/UpgradeKinds.h"
#include "game/menu/MenuBuyButton.h"
#include "game/menu/UpgradeMenu.h"
#include "game/menu/UpgradesConfig.h"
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
#include "platform/ui/Text.h"
#include "support/GameSceneRun.h"

namespace {

constexpr int kStartFrames = 60;  // the persistence manager's frame, the spawn and some spare

struct GameRun : test_support::GameSceneRun {
  explicit GameRun(const TempFolder& folder, bool debug = false) : GameSceneRun(folder.path()) {
    engine::Options options;
    options.debug = debug;
    Build(options);
    Frames(kStartFrames);
  }
  game::UpgradeMenu& menu() { return *scene.FindFirst<game::UpgradeMenu>(); }
  std::vector<int> levels() {
    std::vector<int> found;
    for (game::MenuBuyButton* button : menu()._buyButtons) found.push_back(button->CurrentLevel());
    return found;
  }
};

std::vector<int> SavedLevels(const TempFolder& folder) {
  const std::string text = engine::AtomicFile::ReadAll(folder / "data", engine::AtomicFile::kSaveLimit).value_or("{}");
  const nlohmann::json save = nlohmann::json::parse(text, nullptr, false);
  if (!save.is_object() || !save.contains("upgradesLevels")) return {};
  return save["upgradesLevels"].get<std::vector<int>>();
}

TEST(GameSceneMenu, StartsClosedAtLevelOneAndTheNextSceneRestoresItsLevels) {
  TempFolder folder;
  {
    GameRun run(folder);
    ASSERT_NE(run.scene.FindFirst<game::UpgradeMenu>(), nullptr);
    EXPECT_FALSE(run.menu().panel->activeSelf()) << "the upgrade station opens it";
    EXPECT_EQ(run.levels(), (std::vector<int>{1, 1, 1, 1}));
    run.menu()._buyButtons[2]->SetLevel(3);
    run.menu()._buyButtons[3]->SetLevel(2);
    run.application.onPause.Raise(true);
    EXPECT_EQ(SavedLevels(folder), (std::vector<int>{1, 1, 3, 2}));
  }
  GameRun next(folder);
  EXPECT_EQ(next.levels(), (std::vector<int>{1, 1, 3, 2}));
  EXPECT_EQ(next.menu()._buyButtons[2]->currentLevelText->text, "Lv. 3");
  // Capacity level 2: the first capacity step was bought, and the hold has it again.
  const game::UpgradesConfig shipped = game::UpgradesConfig::Load(next.resources.assetsRoot() / game::UpgradesConfig::kFile);
  EXPECT_EQ(next.scene.FindFirst<game::Ladle>()->maxCount,
            static_cast<int>(shipped.buttons[game::UpgradeKinds::kCapacity].info.upgradeValues.values[0]));
}

TEST(GameSceneMenu, WithDebugTheMKeyOpensAndClosesThePanel) {
  TempFolder folder;
  GameRun run(folder, /*debug=*/true);
  engine::GameObject* panel = run.menu().panel;
  run.scene.input().TapKey("m");
  run.Frames(1);
  EXPECT_TRUE(panel->activeSelf());
  run.scene.input().TapKey("m");
  run.Frames(1);
  EXPECT_FALSE(panel->activeSelf());
}

}  // namespace
