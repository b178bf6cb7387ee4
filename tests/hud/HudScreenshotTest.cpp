// Runs the real game in a 540 x 960 window (under Xvfb or a desktop), takes a screenshot once the
// field has spawned and checks that the HUD is drawn where it is laid out: the gold coin and the
// money's white number at the top centre, the gem at the top right, the wagon at the left of the
// second row and the hold's "0/max" on its dark bar. Skipped only where there is no display.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "support/RunCommand.h"
#include "support/Screenshot.h"


namespace {

namespace fs = std::filesystem;
using Rgb = std::function<bool(int r, int g, int b)>;

// Colour classes with generous margins around the HUD's own colours.
bool CoinGold(int r, int g, int b) { return r > 200 && g > 150 && g < 225 && b < 120; }        // 245 196 66
bool GemYellow(int r, int g, int b) { return r > 220 && g > 180 && b < 130; }                  // 255 219 77
bool White(int r, int g, int b) { return r > 225 && g > 225 && b > 225; }                      // the labels
bool WagonRed(int r, int g, int b) { return r > 190 && g < 120 && b < 110; }                   // 237 89 71
bool DarkPill(int r, int g, int b) { return r < 110 && g < 110 && b < 130; }                   // the bar's track


TEST(HudScreenshot, TheCountersAreDrawnWhereTheHudLaysThemOut) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) GTEST_SKIP() << "no DISPLAY; scripts/test runs the tests under Xvfb";
  const fs::path dir = fs::temp_directory_path() / ("loopline-hud-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path shot = dir / "hud.png";
  // The X and GL drivers keep allocations for the life of the process, which the leak checker
  // would report as the game's.
  const std::string command = "SDL_VIDEODRIVER=x11 ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 " +
                              std::string(LOOPLINE_BINARY) + " --frames 90 --fixed-dt 0.05 --seed 1 --size 540x960 --data-dir " +
                              (dir / "data").string() + " --screenshot " + shot.string();
  const test_support::RunResult run = test_support::RunCommand(command);
  ASSERT_EQ(run.status, 0) << run.output;
  const test_support::Screenshot picture(shot);
  ASSERT_TRUE(picture.loaded()) << "cannot read " << shot << ": " << test_support::Screenshot::failure();
  ASSERT_EQ(picture.width(), 540);
  ASSERT_EQ(picture.height(), 960);

  // Window pixels are half the canvas's reference pixels at this size (docs/hud.md has the layout).
  const struct {
    const char* what;
    Rgb is;
    int x0, y0, x1, y1;
    double atLeast;
  } cases[] = {
      {"the coin's face in the middle of the money icon", CoinGold, 191, 43, 205, 57, 0.9},
      {"the money's number right of the coin", White, 230, 36, 252, 64, 0.05},
      {"the gem's face at the top right", GemYellow, 418, 43, 432, 57, 0.75},  // facets and a highlight
      {"the wagon's body at the left of the second row", WagonRed, 25, 115, 52, 119, 0.7},
      {"the hold's dark track", DarkPill, 260, 100, 300, 126, 0.6},
      {"the hold's 0/max on its bar", White, 325, 103, 360, 123, 0.04},
  };
  for (const auto& c : cases)
    EXPECT_GE(picture.Share(c.is, c.x0, c.y0, c.x1, c.y1), c.atLeast) << c.what;
  fs::remove_all(dir);
}

}  // namespace
