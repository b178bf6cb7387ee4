/*
 * Checks that impact vibrations are rate limited and that one HapticsController lasts for a whole
 * run. The fixture hands the scene a FakeHaptics, adds a controller, and the tests then play hits,
 * step frames by hand and count what the fake recorded. Time advances by the step passed to
 * scene.Update, so a hit followed by Update and EndFrame stands for one game frame. The last test
 * runs DesktopHaptics by itself, without a scene.
 */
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
       {Case{0.05f, 20, 10}, Case{1.f / 60.f, 60, 8}, Case{0.1f, 10, 10}, Case{0.02f, 5, 1}}) {
    haptics.played.clear();
    for (int i = 0; i < 10; ++i) scene.Update(0.1f);  // let any earlier impact wear off
    for (int i = 0; i < c.hits; ++i) {
      controller->PlayImpactVibration();
      scene.Update(c.frameTime);
      scene.EndFrame();
    }
    const int played = haptics.Count(HapticPreset::Light);
    // The cap is elapsed time over the delay, rounded by the 0.5 and the cast. With a delay of
    // 0.1, the first case gives 20 * 0.05 / 0.1 + 0.5 = 10.5, so at most 10 pulses.
    EXPECT_LE(played, static_cast<int>(c.hits * c.frameTime / controller->impactDelay + 0.5f)) << c.frameTime;
    EXPECT_GE(played, c.minimumPlayed) << c.frameTime;
    EXPECT_EQ(played, static_cast<int>(haptics.played.size()));  // light impacts only
  }
}

TEST_F(HapticsTest, TwentyHitsInOneSecondPlayAtMostTen) {
  for (int i = 0; i < 20; ++i) {
    controller->PlayImpactVibration();
    scene.Update(0.05f);
    scene.EndFrame();
  }
  EXPECT_EQ(haptics.Count(HapticPreset::Light), 10);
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
