// What a merge and the wagon count say: the counter reads "n/max" while the wagons share a level
// and a line per level (the two highest) once they do not, so it never reads "10/9"; a merge in the
// real game shows the kept wagon's new level ("Lv 2!") over it, pulses the wagon pill and rewrites
// the count at once, and the popup goes after its time.

#include <gtest/gtest.h>

#include "support/GameSceneRun.h"
#include "game/common/Strings.h"
#include "game/flow/tutorial/TutorialManager.h"
#include "game/train/Train.h"
#include "game/train/Wagon.h"
#include "game/train/WagonsFactory.h"
#include "game/train/MergeFeedback.h"
#include "game/train/WagonsCounter.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Text.h"

namespace {

TEST(WagonsCounter, SaysWhatItsNumberCountsAtOneLevelAndAtSeveral) {
  game::Strings::Load(LOOPLINE_ASSET_DIR);
  game::Strings::SetLanguage(game::Language::English);
  const struct {
    std::vector<int> levels;
    int count, max;
    const char* expected;
  } cases[] = {
      {{}, 3, 5, "3/5"},                           // no train's wagons known: the events' count
      {{1, 1, 1}, 3, 9, "3/9"},
      {{2, 2}, 2, 9, "2/9"},
      {{2, 1, 1}, 3, 9, "Lv2 1/9\nLv1 2/9"},
      {{1, 3, 2, 1, 1, 1, 1, 1, 1, 1}, 10, 9, "Lv3 1/9\nLv2 1/9"},  // ten wagons, yet never "10/9"
  };
  for (const auto& c : cases)
    EXPECT_EQ(game::WagonsCounter::Text(c.levels, c.count, c.max), c.expected) << c.expected;
  game::Strings::SetLanguage(game::Language::Chinese);
  EXPECT_EQ(game::WagonsCounter::Text({2, 1}, 2, 9), "2级 1/9\n1级 1/9");
  game::Strings::SetLanguage(game::Language::English);
}

TEST(MergeFeedback, AMergeShowsTheNewLevelOverTheWagonAndRewritesTheCount) {
  test_support::GameSceneRun g;
  g.preferences.SetString("Language", "en");
  g.Build();
  g.FramesWithInterface(120);
  if (auto* tutorial = g.scene.FindFirst<game::TutorialManager>(true)) tutorial->gameObject().SetActive(false);
  auto* train = g.scene.FindFirst<game::Train>();
  auto* factory = g.scene.FindFirst<game::WagonsFactory>();
  ASSERT_NE(factory, nullptr);
  while (train->wagons.size() < 3) factory->JoinWagon(1);
  g.FramesWithInterface(30);
  auto* counter = g.scene.FindFirst<game::WagonsCounter>();
  ASSERT_EQ(counter->text(), "3/" + std::to_string(train->maxWagons));
  auto* feedback = g.scene.FindFirst<game::MergeFeedback>();
  ASSERT_NE(feedback, nullptr);
  EXPECT_FALSE(feedback->showing());

  train->Merge();
  g.FramesWithInterface(9);  // mid-pulse
  EXPECT_TRUE(feedback->showing());
  EXPECT_EQ(feedback->text()->text, "Lv 2!");
  EXPECT_GT(counter->transform().localScale().x, 1.05f) << "the wagon pill pulses";
  EXPECT_NE(counter->text().find("Lv2 1/"), std::string::npos) << counter->text();
  g.FramesWithInterface(static_cast<int>(game::MergeFeedback::kSeconds * 60.f) + 30);
  EXPECT_FALSE(feedback->showing());
  EXPECT_FLOAT_EQ(counter->transform().localScale().x, 1.f);
  EXPECT_EQ(counter->text(), "Lv2 1/" + std::to_string(train->maxWagons) + "\nLv1 1/" + std::to_string(train->maxWagons));
}

}  // namespace
