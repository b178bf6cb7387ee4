// The settings panel in the real scene: the gear opens it; each switch, slider and language button
// applies at once (the audio's volumes, the vibration switch, the panel's own words) and is written
// to the preference store; a new run over the same data folder starts with them; Pause and Resume
// go to the application, and closing the panel never leaves the game paused.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/common/Strings.h"
#include "game/settings/PlayerSettings.h"
#include "game/settings/SettingsPanel.h"
#include "platform/app/Preferences.h"
#include "platform/audio/FakeAudio.h"
#include "platform/services/FakeHaptics.h"
#include "platform/services/SwitchedHaptics.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "support/GameSceneRun.h"

namespace {

using game::PlayerSettings;
using game::SettingsPanel;

// One run of the game scene with the audio and vibration services a device would have.
struct DeviceRun {
  explicit DeviceRun(const std::filesystem::path& folder) : game(folder), vibration(&haptics) { Provide(); }
  DeviceRun() : vibration(&haptics) { Provide(); }

  void Provide() {
    game.scene.Provide<engine::IAudio>(&audio);
    game.scene.Provide<engine::IHaptics>(&vibration);
    game.scene.Provide<engine::SwitchedHaptics>(&vibration);
  }
  SettingsPanel& Start() {
    if (!game.preferences.HasKey("Language")) game.preferences.SetString("Language", "en");  // not the machine's locale
    game.Build();
    game.FramesWithInterface(2);
    SettingsPanel* panel = game.scene.FindFirst<SettingsPanel>();
    EXPECT_NE(panel, nullptr);
    return *panel;
  }
  // The settings as the preference file on disk has them.
  PlayerSettings OnDisk() const {
    const engine::Preferences reread(game.preferences.file());
    return PlayerSettings::Load(&reread);
  }

  test_support::GameSceneRun game;
  engine::FakeAudio audio;
  engine::FakeHaptics haptics;
  engine::SwitchedHaptics vibration;
};

TEST(SettingsPanel, EachChangeAppliesAtOnceIsStoredAndTheNextRunStartsWithIt) {
  DeviceRun first;
  SettingsPanel& panel = first.Start();
  EXPECT_FALSE(panel.isOpen());
  panel.gear->Click();
  ASSERT_TRUE(panel.isOpen());
  EXPECT_FLOAT_EQ(first.audio.soundVolume, 0.8f) << "the defaults were applied at the start";

  struct Step {
    const char* name;
    std::function<void()> change;
    float soundVolume, musicVolume;  // what the audio service has afterwards
    bool vibration;
  };
  const Step steps[] = {
      {"sound off", [&] { panel.sound.button->Click(); }, 0.f, 0.6f, true},
      {"music volume", [&] { panel.musicVolume->SetValue(0.25f); }, 0.f, 0.25f, true},
      {"sound on again", [&] { panel.sound.button->Click(); }, 0.8f, 0.25f, true},
      {"sound volume", [&] { panel.soundVolume->SetValue(0.5f); }, 0.5f, 0.25f, true},
      {"music off", [&] { panel.music.button->Click(); }, 0.5f, 0.f, true},
      {"vibration off", [&] { panel.vibration.button->Click(); }, 0.5f, 0.f, false},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.change();
    EXPECT_FLOAT_EQ(first.audio.soundVolume, step.soundVolume);
    EXPECT_FLOAT_EQ(first.audio.musicVolume, step.musicVolume);
    EXPECT_EQ(first.vibration.on, step.vibration);
  }
  // Vibration off: a preset played now never reaches the device.
  first.vibration.Play(engine::HapticPreset::Medium);
  EXPECT_TRUE(first.haptics.played.empty());
  EXPECT_EQ(panel.sound.word->text, "On");
  EXPECT_EQ(panel.music.word->text, "Off");
  EXPECT_FALSE(panel.musicVolume->interactable) << "music is off: its volume waits";

  panel.chinese->Click();
  EXPECT_EQ(first.game.preferences.GetString("Language"), "zh");
  EXPECT_EQ(panel.title->text, "设置");
  EXPECT_EQ(panel.music.word->text, "关");
  EXPECT_EQ(panel.pauseWord->text, "暂停");

  panel.closeButton->Click();
  EXPECT_FALSE(panel.isOpen());
  // Closing wrote the file: the slider's values too, not just the switches.
  const PlayerSettings disk = first.OnDisk();
  EXPECT_TRUE(disk.soundOn);
  EXPECT_FLOAT_EQ(disk.soundVolume, 0.5f);
  EXPECT_FALSE(disk.musicOn);
  EXPECT_FLOAT_EQ(disk.musicVolume, 0.25f);
  EXPECT_FALSE(disk.vibration);
  EXPECT_EQ(disk.language, "zh");

  // A restart over the same data folder: applied before anything plays, the panel in Chinese.
  DeviceRun second(first.game.dataFolder.root());
  SettingsPanel& again = second.Start();
  EXPECT_FLOAT_EQ(second.audio.soundVolume, 0.5f);
  EXPECT_FLOAT_EQ(second.audio.musicVolume, 0.f);
  EXPECT_FALSE(second.vibration.on);
  EXPECT_EQ(game::Strings::Language(), game::Language::Chinese);
  EXPECT_EQ(again.title->text, "设置");
  EXPECT_FLOAT_EQ(again.musicVolume->value(), 0.25f);
}

TEST(SettingsPanel, PauseAndResumeGoToTheApplicationAndClosingResumes) {
  DeviceRun run;
  SettingsPanel& panel = run.Start();
  panel.gear->Click();
  EXPECT_EQ(panel.pauseWord->text, "Pause");
  panel.pause->Click();
  EXPECT_TRUE(run.game.application.playerPaused());
  EXPECT_EQ(panel.pauseWord->text, "Resume");
  panel.pause->Click();
  EXPECT_FALSE(run.game.application.playerPaused());
  EXPECT_EQ(panel.pauseWord->text, "Pause");

  panel.pause->Click();
  panel.closeButton->Click();
  EXPECT_FALSE(run.game.application.playerPaused()) << "nothing on screen would say the game is paused";
  EXPECT_EQ(panel.pauseWord->text, "Pause");
}

TEST(PlayerSettings, StoredValuesOutOfRangeAreClampedAndOtherTypesIgnored) {
  struct Case {
    const char* name;
    std::function<void(engine::Preferences&)> set;
    float soundVolume;
    bool soundOn;
  };
  const Case cases[] = {
      {"nothing stored", [](engine::Preferences&) {}, 0.8f, true},
      {"above full", [](engine::Preferences& p) { p.SetFloat("SoundVolume", 7.f); }, 1.f, true},
      {"below silent", [](engine::Preferences& p) { p.SetFloat("SoundVolume", -1.f); }, 0.f, true},
      {"a text for a number", [](engine::Preferences& p) { p.SetString("SoundVolume", "loud"); }, 0.8f, true},
      {"off", [](engine::Preferences& p) { p.SetInt("SoundOn", 0); }, 0.8f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test_support::GameSceneRun run;
    c.set(run.preferences);
    const PlayerSettings settings = PlayerSettings::Load(&run.preferences);
    EXPECT_FLOAT_EQ(settings.soundVolume, c.soundVolume);
    EXPECT_EQ(settings.soundOn, c.soundOn);
  }
}

}  // namespace
