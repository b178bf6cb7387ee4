#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/services/HapticsController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/services/DesktopHaptics.h"
#include "platform/services/FakeHaptics.h"

namespace {

using engine::HapticPreset;
using game::HapticsController;

class HapticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.Provide<engine::IHaptics>(&haptics);
    controller = scene.CreateObject("Haptics")->AddComponent<HapticsController>();
    controller->strikes = true;  // off by default; these tests are about the throttle
  }

  // Declared before the scene so that it is destroyed after it: the scene was handed its address.
  engine::FakeHaptics haptics;
  engine::Scene scene;
  HapticsController* controller = nullptr;
};

TEST_F(HapticsTest, HitsCloserThanTheImpactDelayAreSilent) {
  struct Case {
    float frameTime;  // one hit per frame
    int hits;
    int minimumPlayed;  // what a correct throttle plays at the least
  };
  // 20 hits in one second, at 60 frames per second (60 hits) and slower than the delay.
  for (const Case& c :
       {Case{0.05f, 20, 4}, Case{1.f / 60.f, 60, 4}, Case{0.1f, 10, 4}, Case{0.02f, 5, 1}}) {
    haptics.played.clear();
    for (int i = 0; i < 20; ++i) scene.Update(0.1f);  // let any earlier impact wear off
    for (int i = 0; i < c.hits; ++i) {
      controller->PlayImpactVibration();
      scene.Update(c.frameTime);
      scene.EndFrame();
    }
    const int played = haptics.Count(HapticPreset::Light);
    EXPECT_LE(played, 1 + static_cast<int>(c.hits * c.frameTime / controller->impactDelay)) << c.frameTime;
    EXPECT_LE(played, static_cast<int>(c.hits * c.frameTime * HapticsController::kMaxPerSecond + 0.999f)) << c.frameTime;
    EXPECT_GE(played, c.minimumPlayed) << c.frameTime;
    EXPECT_EQ(played, static_cast<int>(haptics.played.size()));  // light impacts only
  }
}

TEST_F(HapticsTest, TwentyHitsInOneSecondPlayAtMostFour) {
  for (int i = 0; i < 20; ++i) {
    controller->PlayImpactVibration();
    scene.Update(0.05f);
    scene.EndFrame();
  }
  EXPECT_EQ(haptics.Count(HapticPreset::Light), 4);
}

TEST_F(HapticsTest, StrikesAreOffByDefault) {
  HapticsController fresh;
  EXPECT_FALSE(fresh.strikes);
  controller->strikes = false;
  for (int i = 0; i < 10; ++i) {
    controller->PlayImpactVibration();
    scene.Update(0.5f);
    scene.EndFrame();
  }
  EXPECT_TRUE(haptics.played.empty());
}

TEST_F(HapticsTest, EachKindCoolsDownAndAllTogetherPlayAtMostFourASecond) {
  using Kind = HapticsController::Kind;
  // Every kind asked for every frame for two seconds at 60 frames a second.
  for (int frame = 0; frame < 120; ++frame) {
    for (Kind kind : {Kind::Strike, Kind::Pickup, Kind::Sale, Kind::Purchase, Kind::Refused, Kind::Merge, Kind::Win})
      controller->Play(kind);
    scene.Update(1.f / 60.f);
    scene.EndFrame();
  }
  EXPECT_LE(haptics.played.size(), 8u) << "four a second at most";
  EXPECT_GE(haptics.played.size(), 7u);
  EXPECT_LE(haptics.Count(HapticPreset::Failure), 2) << "a refusal every 0.5 s at most, shared with the rest";

  // One kind alone follows its own cool-down: purchases 0.3 s apart.
  haptics.played.clear();
  for (int i = 0; i < 120; ++i) scene.Update(1.f / 60.f);
  for (int frame = 0; frame < 60; ++frame) {
    controller->Play(Kind::Purchase);
    scene.Update(1.f / 60.f);
    scene.EndFrame();
  }
  EXPECT_EQ(haptics.Count(HapticPreset::Medium), 4) << "at 0, 0.3, 0.6 and 0.9 s";
}

TEST_F(HapticsTest, OneControllerServesTheWholeRun) {
  EXPECT_EQ(HapticsController::instance, controller);
  auto* second = scene.CreateObject("Haptics again");
  second->AddComponent<HapticsController>();
  scene.EndFrame();
  EXPECT_EQ(HapticsController::instance, controller);
  EXPECT_EQ(second->GetComponent<HapticsController>(), nullptr);

  // A scene load keeps the controller; the new scene's copy removes itself.
  scene.SetBuilder(
      [](engine::Scene& s, int) { s.CreateObject("Haptics")->AddComponent<HapticsController>(); });
  // No scene.Update runs between this hit and the one after the load, so no frame time is added in
  // between.
  controller->PlayImpactVibration();
  scene.LoadScene(0);
  scene.EndFrame();
  scene.EndFrame();
  EXPECT_EQ(HapticsController::instance, controller);
  EXPECT_EQ(scene.FindAll<HapticsController>().size(), 1u);
  controller->PlayImpactVibration();  // still within the delay of the hit before the load
  EXPECT_EQ(haptics.Count(HapticPreset::Light), 1);
}

TEST(DesktopHaptics, RecordsAndLogsEachPreset) {
  engine::DesktopHaptics haptics;
  engine::LogCapture log;
  haptics.Play(HapticPreset::Light);
  haptics.Play(HapticPreset::Medium);
  haptics.Play(HapticPreset::Failure);
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"haptics: light", "haptics: medium", "haptics: failure"}));
  EXPECT_EQ(haptics.played(),
            (std::vector<HapticPreset>{HapticPreset::Light, HapticPreset::Medium, HapticPreset::Failure}));
}

}  // namespace
