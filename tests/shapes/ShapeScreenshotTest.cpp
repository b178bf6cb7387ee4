// The real game in a window of every shape (under Xvfb or a desktop): a screenshot once the cover
// has faded shows the four counters where the HUD lays them out for that window: the coin of the
// money at the top centre, the gem at the top right, the wagon at the left of the second row and
// the hold's dark bar right of the centre. The canvas scales its 1080 x 1920 reference by the
// geometric mean of the two sides' ratios, so every spot below is a reference point times that
// factor from its anchor. Skipped only where there is no display.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "support/RunCommand.h"
#include "support/Screenshot.h"

namespace {

namespace fs = std::filesystem;
using Rgb = std::function<bool(int r, int g, int b)>;

bool CoinGold(int r, int g, int b) { return r > 200 && g > 150 && g < 225 && b < 120; }
bool GemYellow(int r, int g, int b) { return r > 220 && g > 180 && b < 130; }
bool WagonRed(int r, int g, int b) { return r > 190 && g < 120 && b < 110; }
bool DarkPill(int r, int g, int b) { return r < 110 && g < 110 && b < 130; }

struct Spot {
  const char* what;
  Rgb is;
  float anchorX;         // share of the window's width the spot is measured from (0 left, 0.5 centre, 1 right)
  float x0, y0, x1, y1;  // reference pixels from that anchor and from the top
  double atLeast;
};

const Spot kSpots[] = {
    {"the coin's face in the money counter", CoinGold, 0.5f, -158.f, 86.f, -130.f, 114.f, 0.8},
    {"the gem's face at the top right", GemYellow, 1.f, -244.f, 86.f, -216.f, 114.f, 0.6},
    {"the wagon at the left of the second row", WagonRed, 0.f, 50.f, 230.f, 104.f, 238.f, 0.6},
    {"the hold's dark bar", DarkPill, 0.5f, -20.f, 200.f, 60.f, 252.f, 0.5},
};

TEST(ShapeScreenshot, TheFourCountersAreDrawnAtEveryWindowShape) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) GTEST_SKIP() << "no DISPLAY; scripts/test runs the tests under Xvfb";
  const fs::path dir = fs::temp_directory_path() / ("loopline-shapes-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const struct {
    const char* name;
    int width, height;
  } shapes[] = {
      {"phone 390x844 at 2x", 780, 1688}, {"phone 390x844 at 3x", 1170, 2532}, {"phone 540x960", 540, 960},
      {"phone 1080x1920", 1080, 1920},    {"tablet 768x1024", 768, 1024},      {"desktop 1280x720", 1280, 720},
      {"desktop 1920x1080", 1920, 1080},  {"landscape phone 844x390", 844, 390},
  };
  for (const auto& shape : shapes) {
    SCOPED_TRACE(shape.name);
    const std::string size = std::to_string(shape.width) + "x" + std::to_string(shape.height);
    const fs::path shot = dir / (size + ".png");
    const std::string command = "SDL_VIDEODRIVER=x11 ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 " +
                                std::string(LOOPLINE_BINARY) + " --frames 150 --seed 1 --size " + size + " --data-dir " +
                                (dir / ("data-" + size)).string() + " --screenshot " + shot.string();
    const test_support::RunResult run = test_support::RunCommand(command);
    ASSERT_EQ(run.status, 0) << run.output;
    const test_support::Screenshot picture(shot);
    ASSERT_TRUE(picture.loaded()) << "cannot read " << shot << ": " << test_support::Screenshot::failure();
    ASSERT_EQ(picture.width(), shape.width);
    ASSERT_EQ(picture.height(), shape.height);
    const float factor = std::sqrt(shape.width / 1080.f * (shape.height / 1920.f));
    for (const Spot& spot : kSpots) {
      const float from = spot.anchorX * static_cast<float>(shape.width);
      const int x0 = static_cast<int>(std::lround(from + spot.x0 * factor));
      const int x1 = static_cast<int>(std::lround(from + spot.x1 * factor));
      const int y0 = static_cast<int>(std::lround(spot.y0 * factor));
      const int y1 = std::max(y0 + 1, static_cast<int>(std::lround(spot.y1 * factor)));
      EXPECT_GE(picture.Share(spot.is, x0, y0, x1, y1), spot.atLeast) << spot.what << " in " << x0 << "," << y0 << " .. " << x1 << "," << y1;
    }
  }
  fs::remove_all(dir);
}

}  // namespace
