// The game's sounds in the real scene, played by the built-in player for two minutes of game time
// with a fake audio service: it records the strikes, the pick-ups, the sale and the purchase, and
// the music of play; and none of the noise of a saved game being laid in.

#include <gtest/gtest.h>

#include <string>

#include "platform/audio/FakeAudio.h"
#include "platform/core/Input.h"
#include "platform/core/InputDriver.h"
#include "support/GameSceneRun.h"

namespace {

void Play(test_support::GameSceneRun& run, float seconds) {
  constexpr float kDt = 0.05f;  // twenty frames a second keep the sanitizer build quick
  engine::UiSystem& ui = run.scene.System<engine::UiSystem>();
  ui.SetWindowSize({540.f, 960.f});
  for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) {
    if (auto* driver = run.scene.Get<engine::InputDriver>()) driver->DriveInput(run.scene.input());
    ui.HandleInput();
    run.scene.Update(kDt);
    ui.BuildDrawList();
    run.scene.EndFrame();
  }
}

int Sales(const engine::FakeAudio& audio) {
  return audio.Count("sale_small") + audio.Count("sale_medium") + audio.Count("sale_large");
}

TEST(GameAudio, TheBuiltInPlayersRunPlaysTheStrikesPickupsSaleAndPurchase) {
  test_support::GameSceneRun run;
  engine::FakeAudio audio;
  run.scene.Provide<engine::IAudio>(&audio);
  engine::Options options;
  options.autoplay = true;
  options.seed = 1;
  run.Build(options);
  Play(run, 150.f);

  EXPECT_GT(audio.Count("strike_wood") + audio.Count("strike_stone") + audio.Count("strike_ore"), 50);
  EXPECT_GT(audio.Count("pickup"), 20);
  EXPECT_GT(audio.Count("hold_full"), 0);
  // One sale a stop at the station, however many frames its parts take to land and be swept: at
  // least one for each stop the player left ("sold"), at most one for each it drove to (the run
  // may end at the station, or on the way there).
  int left = 0, arrivals = 0;
  for (const std::string& line : run.log.lines()) {
    left += line.find(": sold, money") != std::string::npos ? 1 : 0;
    arrivals += line.find("autoplay: to the selling station") != std::string::npos ? 1 : 0;
  }
  EXPECT_GT(left, 3);
  EXPECT_GE(Sales(audio), left);
  EXPECT_LE(Sales(audio), arrivals);
  EXPECT_GT(audio.Count("sale_medium") + audio.Count("sale_large"), 0) << "a full hold pours longer";
  EXPECT_GT(audio.Count("purchase") + audio.Count("merge"), 0);
  EXPECT_GT(audio.Count("vein_destroyed"), 0);
  ASSERT_FALSE(audio.music.empty());
  EXPECT_EQ(audio.music.front(), "play");
  EXPECT_EQ(audio.Count("win_jingle"), 0) << "the level is far from won";
  // The settings reached the service at the start: the defaults, 0.8 and 0.6.
  EXPECT_FLOAT_EQ(audio.soundVolume, 0.8f);
  EXPECT_FLOAT_EQ(audio.musicVolume, 0.6f);

  // The same game continued from its save lays its wagons back in without a coupling's clunk.
  test_support::GameSceneRun next(run.dataFolder.root());
  engine::FakeAudio again;
  next.scene.Provide<engine::IAudio>(&again);
  next.Build();
  Play(next, 0.4f);
  EXPECT_EQ(again.Count("wagon_join"), 0);
  EXPECT_EQ(again.Count("track_expand"), 0);
}

TEST(GameAudio, TheLevelsEndTicksTheCountdownThenPlaysTheJingleAndTheMenuMusic) {
  test_support::GameSceneRun run;
  engine::FakeAudio audio;
  run.scene.Provide<engine::IAudio>(&audio);
  run.Build();
  Play(run, 4.f);                   // the field is filled and the level started
  run.scene.input().TapKey("i");    // the desktop aid that starts the level's end
  Play(run, 45.f);                  // the collection time is 40 s
  ASSERT_TRUE(run.log.Contains("level end: the level is won"));

  EXPECT_EQ(audio.Count("countdown_last"), 3) << "3, 2, 1";
  EXPECT_GE(audio.Count("countdown_tick"), 35);
  EXPECT_EQ(audio.Count("win_jingle"), 1);
  ASSERT_GE(audio.music.size(), 2u);
  EXPECT_EQ(audio.music.back(), "menu");
  // The jingle comes after the last tick.
  int lastTick = -1, jingle = -1;
  for (int i = 0; i < static_cast<int>(audio.played.size()); ++i) {
    if (audio.played[static_cast<std::size_t>(i)].sound == "countdown_last") lastTick = i;
    if (audio.played[static_cast<std::size_t>(i)].sound == "win_jingle") jingle = i;
  }
  EXPECT_GT(jingle, lastTick);
}

}  // namespace
