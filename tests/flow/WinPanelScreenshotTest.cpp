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

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb_image.h>

namespace {

namespace fs = std::filesystem;

struct Rgb {
  int r, g, b;
};

class Picture {
 public:
  explicit Picture(const fs::path& file) { _pixels = stbi_load(file.string().c_str(), &_width, &_height, &_channels, 3); }
  ~Picture() { stbi_image_free(_pixels); }
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  bool loaded() const { return _pixels != nullptr; }
  int width() const { return _width; }
  int height() const { return _height; }
  // The share of pixels in [x0, x1) x [y0, y1) within `tolerance` of `colour` in every channel.
  double Share(Rgb colour, int x0, int y0, int x1, int y1, int tolerance = 40) const {
    int hits = 0, total = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x, ++total) {
        const unsigned char* p = _pixels + (static_cast<std::size_t>(y) * _width + x) * 3;
        hits += std::abs(p[0] - colour.r) <= tolerance && std::abs(p[1] - colour.g) <= tolerance &&
                std::abs(p[2] - colour.b) <= tolerance;
      }
    return total ? static_cast<double>(hits) / total : 0.0;
  }

 private:
  unsigned char* _pixels = nullptr;
  int _width = 0, _height = 0, _channels = 0;
};

TEST(WinPanelScreenshot, TheCardItsRibbonAndTheContinueButtonShowWhereTheyBelong) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) GTEST_SKIP() << "no DISPLAY; scripts/test runs the tests under Xvfb";
  content_test::AssetsCopy assets;
  assets.Replace("config/flow.json", R"({"version": 1, "timeToCollect": 1.0})");
  const fs::path dir = assets.root().parent_path();
  const fs::path shot = dir / "win.png";
  // I is taken once the level has started, which a busy machine may take seconds to reach: press
  // it more than once (a second press does nothing once the countdown runs).
  std::ofstream(dir / "input.txt") << "2 key i\n4 key i\n6 key i\n8 key i\n15 screenshot " << shot.string()
                                   << "\n15.1 quit\n";
  // The real display, not the test environment's dummy driver; the X and GL drivers keep
  // allocations for the life of the process, which the leak checker would report as the game's.
  const std::string command = "SDL_VIDEODRIVER=x11 ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 LOOPLINE_ASSETS=" +
                              assets.root().string() + " " + LOOPLINE_BINARY + " --seed 1 --size 540x960 --data-dir " +
                              (dir / "data").string() + " --input " + (dir / "input.txt").string();
  const test_support::RunResult run = test_support::RunCommand(command);
  ASSERT_EQ(run.status, 0) << run.output;
  ASSERT_NE(run.output.find("level end: the level is won"), std::string::npos) << run.output;

  const Picture picture(shot);
  ASSERT_TRUE(picture.loaded()) << "cannot read " << shot << ": " << stbi_failure_reason();
  ASSERT_EQ(picture.width(), 540);
  ASSERT_EQ(picture.height(), 960);
  // Regions in window pixels, clear of the labels; confetti may fall across any of them.
  const struct {
    const char* what;
    Rgb colour;
    int x0, y0, x1, y1;
  } regions[] = {
      {"the card, left of the level line", {38, 51, 97}, 70, 440, 130, 500},
      {"the gold ribbon, left of the title", {255, 194, 46}, 80, 165, 102, 195},
      {"the continue button, left of its caption", {69, 199, 89}, 125, 630, 160, 680},
  };
  for (const auto& region : regions)
    EXPECT_GT(picture.Share(region.colour, region.x0, region.y0, region.x1, region.y1), 0.8) << region.what;
  // Around the card the field shows, dimmed: darker than the card's rim and not the card's colour.
  EXPECT_LT(picture.Share({38, 51, 97}, 0, 800, 540, 960, 12), 0.5) << "the card ends above the bottom of the screen";
}

}  // namespace
