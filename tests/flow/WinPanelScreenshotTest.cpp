// The win panel as a player sees it: a windowed run (under Xvfb) presses I with a one-second
// collection time and takes a screenshot once the panel is up; the card, its gold ribbon and the
// green continue button must be where a thumb expects them on a portrait phone.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "content/AssetsCopy.h"
#include "support/RunCommand.h"
#include "support/Screenshot.h"


namespace {

namespace fs = std::filesystem;

using Near = test_support::Screenshot::Near;

TEST(WinPanelScreenshot, TheCardItsRibbonAndTheContinueButtonShowWhereTheyBelong) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) GTEST_SKIP() << "no DISPLAY; scripts/test runs the tests under Xvfb";
  content_test::AssetsCopy assets;
  assets.Replace("config/flow.json", R"({"version": 1, "timeToCollect": 1.0})");
  const fs::path dir = assets.root().parent_path();
  const fs::path shot = dir / "win.png";
  // I is taken once the level has started: press it more than once (a second press does nothing
  // once the countdown runs). Every frame lasts 0.05 s of run time (--fixed-dt), so the script's
  // times are frames, not the clock, however slowly a busy machine draws them.
  std::ofstream(dir / "input.txt") << "2 key i\n4 key i\n6 key i\n8 key i\n15 screenshot " << shot.string()
                                   << "\n15.1 quit\n";
  // The real display, not the test environment's dummy driver; the X and GL drivers keep
  // allocations for the life of the process, which the leak checker would report as the game's.
  const std::string command = "SDL_VIDEODRIVER=x11 ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 LOOPLINE_ASSETS=" +
                              assets.root().string() + " " + LOOPLINE_BINARY + " --seed 1 --fixed-dt 0.05 --size 540x960 --data-dir " +
                              (dir / "data").string() + " --input " + (dir / "input.txt").string();
  const test_support::RunResult run = test_support::RunCommand(command);
  ASSERT_EQ(run.status, 0) << run.output;
  ASSERT_NE(run.output.find("level end: the level is won"), std::string::npos) << run.output;

  const test_support::Screenshot picture(shot);
  ASSERT_TRUE(picture.loaded()) << "cannot read " << shot << ": " << test_support::Screenshot::failure();
  ASSERT_EQ(picture.width(), 540);
  ASSERT_EQ(picture.height(), 960);
  // Regions in window pixels, clear of the labels; confetti may fall across any of them.
  const struct {
    const char* what;
    Near colour;
    int x0, y0, x1, y1;
  } regions[] = {
      {"the card, left of the level line", {38, 51, 97}, 70, 440, 130, 500},
      {"the gold ribbon, left of the title", {255, 194, 46}, 80, 165, 102, 195},
      {"the continue button, left of its caption", {69, 199, 89}, 125, 630, 160, 680},
  };
  for (const auto& region : regions)
    EXPECT_GT(picture.Share(region.colour, region.x0, region.y0, region.x1, region.y1), 0.8) << region.what;
  // Around the card the field shows, dimmed: darker than the card's rim and not the card's colour.
  EXPECT_LT(picture.Share(Near{38, 51, 97, 12}, 0, 800, 540, 960), 0.5) << "the card ends above the bottom of the screen";
}

}  // namespace
