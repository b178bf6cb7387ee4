// The wagon factory: its pool's order, handing wagons out and taking them back, the two choices for
// a pooled wagon (a fresh tool, the base model at a low level), and the wagons' levels through the
// save record and the save file's text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/persistence/GameData.h"
#include "game/persistence/GameDataJson.h"
#include "game/train/Train.h"
#include "game/train/TrainBuilder.h"
#include "game/train/TrainSettings.h"
#include "game/train/Wagon.h"
#include "game/train/WagonInfo.h"
#include "game/train/WagonVisual.h"
#include "game/train/WagonsFactory.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "train/WeaponTestScene.h"

namespace {

// Runs WagonsFactory beside a train from TrainBuilder, with a template that builds hammer wagons
// and counts them in made. GetWagon takes the wagon that has waited longest in the pool and calls
// the template only when the pool is empty; ReturnToPool, or a wagon's own Destroy, puts one back.
// JoinWagon and LoadData fill the train's list, and SaveData writes its levels out in the same
// order. Tests tell reuse from making by the count or by comparing pointers.
struct FactoryScene : weapon_test::WeaponScene {
  game::TrainSettings settings;
  game::Train* train = nullptr;
  game::WagonsFactory* factory = nullptr;
  int made = 0;

  FactoryScene() {
    train = game::TrainBuilder::Build(scene, track(), settings);
    factory = scene.CreateObject("WagonsFactory")->AddComponent<game::WagonsFactory>();
    // Config, train and template are all set before the Frame below, so the first frame finds the
    // factory fully wired.
    factory->config = config.get();
    factory->_train = train;
    // The lambda holds this scene's address, so a FactoryScene has to stay where it was built: a
    // copy's factory would go on counting into the first one.
    factory->wagonTemplate = [this](engine::Scene& s, glm::vec3 position) {
      ++made;
      return game::TrainBuilder::MakeWagon(s, position, game::WagonModels::Tool::Hammer, settings, *config);
    };
    Frame();
  }

  std::vector<int> TrainLevels() const {
    std::vector<int> levels;
    for (const game::Wagon* wagon : train->wagons) levels.push_back(wagon->currentLevel());
    return levels;
  }
};

TEST(Factory, GetWagonOnAnEmptyPoolMakesOneAndHandsItOutReady) {
  FactoryScene s;
  game::Wagon* wagon = s.factory->GetWagon(3);
  ASSERT_NE(wagon, nullptr);
  EXPECT_EQ(s.made, 1);
  // A new wagon goes straight to the caller and does not pass through the pool's list.
  EXPECT_TRUE(s.factory->pool().empty());
  EXPECT_TRUE(wagon->gameObject().activeSelf());
  EXPECT_TRUE(wagon->_visual->gameObject().activeSelf());
  EXPECT_EQ(wagon->currentLevel(), 3);
  EXPECT_EQ(wagon->factory(), s.factory);
  EXPECT_EQ(wagon->weapon->MaxDurability(), s.config->DurabilityAt(3));
  EXPECT_FLOAT_EQ(wagon->weapon->Strength(), s.config->DamageAt(3));
  EXPECT_EQ(wagon->transform().localScale(), glm::vec3(0.f)) << "it grows in after a short delay";
  EXPECT_FALSE(wagon->ReadyForCamera);
  // Thirty frames are enough for both the delay and the growth. The scale is then compared
  // exactly, so growing must end on 1 and not merely come close.
  for (int frame = 0; frame < 30; ++frame) s.Frame();
  EXPECT_TRUE(wagon->ReadyForCamera);
  EXPECT_EQ(wagon->transform().localScale(), glm::vec3(1.f));
}

TEST(Factory, ReturnedWagonsWaitInactiveAndComeBackInTheOrderTheyCame) {
  FactoryScene s;
  game::Wagon* a = s.factory->GetWagon(1);
  game::Wagon* b = s.factory->GetWagon(1);
  game::Wagon* c = s.factory->GetWagon(1);
  ASSERT_EQ(s.made, 3);
  // Changed by hand so that the check after the return proves a reset; a wagon left at true would
  // pass without one.
  a->CanWork = false;
  s.factory->ReturnToPool(a);
  s.factory->ReturnToPool(b);
  EXPECT_EQ(s.factory->pool(), (std::vector<game::Wagon*>{a, b}));
  EXPECT_FALSE(a->gameObject().activeSelf());
  EXPECT_TRUE(a->CanWork) << "reset on its way in";
  EXPECT_EQ(a->transform().parent(), &s.factory->transform());

  // The pool is first in, first out. It holds a and b, so a leaves first; c then joins behind b,
  // and the next two calls give b and c. The count stays at 3 until the pool runs dry and a fourth
  // wagon has to be made.
  EXPECT_EQ(s.factory->GetWagon(2), a);
  s.factory->ReturnToPool(c);
  EXPECT_EQ(s.factory->GetWagon(2), b);
  EXPECT_EQ(s.factory->GetWagon(2), c);
  EXPECT_EQ(s.made, 3);
  EXPECT_NE(s.factory->GetWagon(1), nullptr);
  EXPECT_EQ(s.made, 4);
}

TEST(Factory, AWagonHandedOutAgainCarriesAFreshTool) {
  FactoryScene s;
  game::Wagon* wagon = s.factory->GetWagon(1);
  for (int frame = 0; frame < 2; ++frame) s.Frame();
  const int full = wagon->weapon->Durability();
  ASSERT_EQ(full, s.config->DurabilityAt(1));
  // Each strike gets a vein of its own, one unit further along z (0.5, 1.5, 2.5 and so on), and
  // costs the tool one point, so as many strikes as it has points leave exactly 0.
  for (int i = 0; i < full; ++i) wagon->weapon->TryDamage(s.MakeVein(1000, nullptr, {4.5f, 0.f, 0.5f + static_cast<float>(i)}));
  ASSERT_EQ(wagon->weapon->Durability(), 0);
  EXPECT_FALSE(wagon->CanWork) << "a spent tool takes its wagon out of the train";
  // Destroy sends a factory's wagon back to the pool instead of deleting it, which is why the
  // pointer can still be compared below.
  wagon->Destroy();
  ASSERT_EQ(s.factory->pool().size(), 1u);

  game::Wagon* again = s.factory->GetWagon(2);
  ASSERT_EQ(again, wagon);
  // Level 2 differs from the level the tool was spent at, so a refill to the old maximum would
  // show.
  EXPECT_EQ(again->weapon->Durability(), s.config->DurabilityAt(2));
  EXPECT_TRUE(again->weapon->durabilityBar->gameObject().activeSelf());
  EXPECT_TRUE(again->CanWork);
}

TEST(Factory, APooledWagonGivenALowLevelShowsItsBaseModelAgain) {
  FactoryScene s;
  game::Wagon* wagon = s.factory->GetWagon(8);
  game::WagonVisual& visual = *wagon->_wagonVisual;
  // Level 8 swaps the base model for a gradient one, and the weapon's visual has to move with it.
  ASSERT_EQ(visual.wagonInfo, visual._gradientWagons[1]);
  EXPECT_EQ(wagon->weapon->visual, visual._gradientWagons[1]->WeaponVisual);
  s.factory->ReturnToPool(wagon);
  // Getting the same wagon back matters: a new one would show its base model anyway and prove
  // nothing about the switch back.
  ASSERT_EQ(s.factory->GetWagon(2), wagon);
  EXPECT_EQ(visual.wagonInfo, visual.baseInfo());
  EXPECT_TRUE(visual.baseInfo()->gameObject().activeSelf());
  EXPECT_FALSE(visual._gradientWagons[1]->gameObject().activeSelf());
  EXPECT_EQ(wagon->weapon->visual, visual.baseInfo()->WeaponVisual) << "the tool of the model shown strikes and spins";
}

TEST(Factory, TheWagonsLevelsRoundTripThroughTheSaveFile) {
  std::string text;
  {
    FactoryScene s;
    // JoinWagon adds at once, so wagons[2] can be read below without a frame. The levels are out
    // of order and hold a repeat, so sorting or dropping duplicates on the way would be noticed.
    for (int level : {3, 1, 1}) s.factory->JoinWagon(level);
    s.train->wagons[2]->MergeDisappear();  // still in the list while it shrinks away: saved too
    game::GameData data(40, 40);
    s.factory->SaveData(data);
    EXPECT_EQ(data.wagonsLevels, (std::vector<std::int32_t>{3, 1, 1}));
    std::string error;
    const std::optional<std::string> written = game::GameDataJson::Write(data, &error);
    ASSERT_TRUE(written) << error;
    text = *written;
  }
  // The first scene is gone by now, so the levels can reach the second one only through the text.
  const game::GameDataJson::ReadResult read = game::GameDataJson::Read(text, game::SaveShape{});
  ASSERT_TRUE(read.data) << read.error;
  FactoryScene s;
  game::GameData data = *read.data;
  s.factory->LoadData(data);
  EXPECT_EQ(s.TrainLevels(), (std::vector<int>{3, 1, 1}));
  // No frame has run since LoadData, so loaded wagons skip the wait that GetWagon's wagons go
  // through while they grow in.
  for (const game::Wagon* wagon : s.train->wagons) EXPECT_TRUE(wagon->ReadyForCamera) << "ready for the camera at once";
  game::GameData again(40, 40);
  s.factory->SaveData(again);
  EXPECT_EQ(again.wagonsLevels, (std::vector<std::int32_t>{3, 1, 1}));
}

TEST(Factory, ASavedLevelOutsideTheTablesComesBackInsideThemWithALine) {
  FactoryScene s;
  game::GameData data(40, 40);
  data.wagonsLevels = {2, 40, 0};
  // Capturing starts after the scene is built, so only the lines from LoadData are compared. Level
  // 2 is inside 1 to 8 and gets none; 40 drops to 8 and 0 rises to 1.
  engine::LogCapture log;
  s.factory->LoadData(data);
  EXPECT_EQ(s.TrainLevels(), (std::vector<int>{2, 8, 1}));
  EXPECT_EQ(log.lines(), (std::vector<std::string>{
                             "WagonsFactory: a saved wagon of level 40 is outside 1 to 8; it comes back at level 8",
                             "WagonsFactory: a saved wagon of level 0 is outside 1 to 8; it comes back at level 1"}));
}

TEST(Factory, JoiningWagonAddsTheWagonOneFrameLater) {
  FactoryScene s;
  s.factory->StartRoutine(s.factory->JoiningWagon(2));
  EXPECT_TRUE(s.train->wagons.empty());
  // The wagon is already made when StartRoutine returns, because the routine runs up to its first
  // wait straight away; only joining the train is left for the next frame.
  EXPECT_EQ(s.made, 1);
  s.Frame();
  EXPECT_EQ(s.TrainLevels(), (std::vector<int>{2}));
}

TEST(Factory, WithoutATemplateNothingIsMadeAndTheLineSaysSo) {
  FactoryScene s;
  s.factory->wagonTemplate = nullptr;
  engine::LogCapture log;
  EXPECT_EQ(s.factory->GetWagon(1), nullptr);
  // JoinWagon meets the same null wagon inside and must leave the train empty rather than add it.
  s.factory->JoinWagon(1);
  EXPECT_TRUE(s.train->wagons.empty());
  ASSERT_FALSE(log.lines().empty());
  // Only the first line is pinned; how many the two calls log between them is left open.
  EXPECT_EQ(log.lines().front(), "WagonsFactory: no wagon template is set; no wagon is made");
}

}  // namespace
