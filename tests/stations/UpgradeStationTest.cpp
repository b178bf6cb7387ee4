// The upgrade station: it pops the menu panel open for a slow train, keeps it open while the train
// stays (fast or not), and shrinks it away once the train has gone.

#include <gtest/gtest.h>

#include "game/stations/UpgradeStation.h"
#include "stations/StationsScene.h"

namespace {

using stations_test::StationsScene;

struct UpgradeScene : StationsScene {
  engine::GameObject* menu = nullptr;
  game::UpgradeStation* station = nullptr;

  UpgradeScene() {
    menu = scene.CreateObject("Upgrade Menu");
    menu->SetActive(false);
    station = Building<game::UpgradeStation>(0.f);
    station->menu = menu;
  }
};

TEST(UpgradeStation, ASlowTrainOpensTheMenuWithABrakeBoostAndAFastOneDoesNot) {
  struct Case {
    bool fast;
    bool opens;
  };
  for (const Case c : {Case{false, true}, Case{true, false}}) {
    UpgradeScene s;
    const float brake = s.train->breakSpeed;
    if (c.fast) {
      s.Speed();
      s.Hold(true);  // and it stays fast
    }
    StationsScene::Place(*s.standIn, 0.f);
    s.Frames(2);
    EXPECT_EQ(s.station->isActive(), c.opens) << "fast " << c.fast;
    EXPECT_EQ(s.menu->activeSelf(), c.opens) << "fast " << c.fast;
    if (c.opens) {
      EXPECT_FLOAT_EQ(s.train->breakSpeed, brake * 2.f);
      EXPECT_LT(s.menu->transform().localScale().x, 1.f);  // still popping open
      s.Frames(30);
      EXPECT_NEAR(s.menu->transform().localScale().x, 1.f, 1e-4f);
    }
  }
}

TEST(UpgradeStation, TheMenuStaysOpenWhileTheTrainStaysEvenWhenItSpeedsUp) {
  UpgradeScene s;
  StationsScene::Place(*s.standIn, 0.f);
  s.Frames(30);
  ASSERT_TRUE(s.station->isActive());
  const float boosted = s.train->breakSpeed;
  s.Hold(true);  // the real train races off; the stand-in engine stays in front of the station
  s.Frames(20);
  ASSERT_FALSE(s.train->IsInteractable());
  EXPECT_TRUE(s.station->isActive());
  EXPECT_TRUE(s.menu->activeSelf());
  EXPECT_FLOAT_EQ(s.train->breakSpeed, boosted);  // no second boost while it stays open
}

TEST(UpgradeStation, TheMenuClosesWhenTheTrainLeavesAndAReturnBeforeItIsGoneKeepsItShown) {
  UpgradeScene s;
  StationsScene::Place(*s.standIn, 0.f);
  s.Frames(30);
  StationsScene::Away(*s.standIn);
  s.Frames(2);
  EXPECT_FALSE(s.station->isActive());
  EXPECT_TRUE(s.menu->activeSelf());  // shrinking away
  s.Frames(20);
  EXPECT_FALSE(s.menu->activeSelf());

  // Back before the shrink has ended: the ended shrink must not hide the reopened menu.
  StationsScene::Place(*s.standIn, 0.f);
  s.Frames(130);  // past the brake boost's two seconds, so a boost shows
  StationsScene::Away(*s.standIn);
  s.Frames(3);
  ASSERT_TRUE(s.menu->activeSelf());
  StationsScene::Place(*s.standIn, 0.f);
  s.Frames(40);
  EXPECT_TRUE(s.station->isActive());
  EXPECT_TRUE(s.menu->activeSelf());
  EXPECT_NEAR(s.menu->transform().localScale().x, 1.f, 1e-4f);
}

}  // namespace
