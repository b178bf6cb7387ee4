// Runs the real game in a window (under Xvfb or a desktop), takes a screenshot of the game scene
// once the field has spawned, and checks the picture: its size, land (no sky) along the top edge,
// the lawn in the middle of the view, the road ring around it with bare earth just outside, and the
// veins covering the ground further out. Skipped only where there is no display; scripts/test
// always provides one.

#include <gtest/gtest.h>

#include <algorithm>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "support/RunCommand.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb_image.h>

namespace {

using test_support::RunCommand;
using test_support::RunResult;

namespace fs = std::filesystem;

enum class Ground { Sky, Lawn, Road, Earth, Other };

const char* Name(Ground ground) {
  switch (ground) {
    case Ground::Sky: return "sky";
    case Ground::Lawn: return "lawn";
    case Ground::Road: return "road";
    case Ground::Earth: return "earth";
    case Ground::Other: return "other";
  }
  return "?";
}

// Colour classes with generous margins: the sky is light blue (about 140 191 230), the lawn's
// checker green (126 218 91 and 133 230 96), the road blue-grey (112 114 129 lit, 81 82 97 in
// shadow), the bare earth tan (192 149 104).
Ground Classify(int r, int g, int b) {
  if (b > r + 50 && b > g + 20) return Ground::Sky;
  if (g > r + 50 && g > b + 50) return Ground::Lawn;
  if (std::abs(r - g) < 15 && b >= r && b - r < 40 && r < 170) return Ground::Road;
  if (r > g + 20 && g > b + 20) return Ground::Earth;
  return Ground::Other;
}

class Picture {
 public:
  explicit Picture(const fs::path& file) {
    _pixels = stbi_load(file.string().c_str(), &_width, &_height, &_channels, 3);
  }
  ~Picture() { stbi_image_free(_pixels); }
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  bool loaded() const { return _pixels != nullptr; }
  int width() const { return _width; }
  int height() const { return _height; }
  Ground At(int x, int y) const {
    const unsigned char* p = _pixels + (static_cast<size_t>(y) * _width + x) * 3;
    return Classify(p[0], p[1], p[2]);
  }
  // The share of pixels in [x0, x1) x [y0, y1) that are `ground`.
  double Share(Ground ground, int x0, int y0, int x1, int y1) const {
    int hits = 0, total = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x, ++total) hits += At(x, y) == ground;
    return total ? static_cast<double>(hits) / total : 0.0;
  }
  // The grounds met walking from (x, y) in steps of (dx, dy) to the edge of the picture, one entry
  // per run; runs shorter than a few pixels (edges, antialiasing) and unknown colours are dropped.
  std::vector<Ground> Walk(int x, int y, int dx, int dy) const {
    constexpr int kMinRun = 4;  // pixels; the narrowest band worth naming (the earth inside the road is ~10)
    std::vector<Ground> runs;
    Ground current = Ground::Other;
    int length = 0;
    const auto close = [&] {
      if (current != Ground::Other && length >= kMinRun && (runs.empty() || runs.back() != current))
        runs.push_back(current);
    };
    for (; x >= 0 && y >= 0 && x < _width && y < _height; x += dx, y += dy) {
      const Ground ground = At(x, y);
      if (ground == current) {
        ++length;
        continue;
      }
      close();
      current = ground;
      length = 1;
    }
    close();
    return runs;
  }

 private:
  unsigned char* _pixels = nullptr;
  int _width = 0, _height = 0, _channels = 0;
};

std::string Describe(const std::vector<Ground>& runs) {
  std::string text;
  for (Ground ground : runs) text += std::string(text.empty() ? "" : " ") + Name(ground);
  return text;
}

// True when `runs`, from its first lawn (a walk may start on a station's label drawn over the
// lawn), meets the road and has bare earth right after the road's first run (the strip between
// the road and the first ring of veins); `last`, when given, is where the walk must end.
bool LeavesTheLawnOverTheRoad(const std::vector<Ground>& runs, std::optional<Ground> last) {
  const auto lawn = std::find(runs.begin(), runs.end(), Ground::Lawn);
  if (lawn == runs.end()) return false;
  if (last && runs.back() != *last) return false;
  for (size_t i = static_cast<size_t>(lawn - runs.begin()) + 1; i + 1 < runs.size(); ++i)
    if (runs[i] == Ground::Road) return runs[i + 1] == Ground::Earth;
  return false;
}


struct WindowCase {
  int width;
  int height;
};

void PrintTo(const WindowCase& c, std::ostream* out) { *out << c.width << "x" << c.height; }

class GameScreenshot : public ::testing::TestWithParam<WindowCase> {
 protected:
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no DISPLAY; scripts/test runs the tests under Xvfb";
    _dir = fs::temp_directory_path() /
           ("loopline-shot-" + std::to_string(::getpid()) + "-" + std::to_string(GetParam().width));
    fs::remove_all(_dir);
    fs::create_directories(_dir);
  }
  void TearDown() override {
    if (!_dir.empty()) fs::remove_all(_dir);
  }

  fs::path _dir;
};

TEST_P(GameScreenshot, ShowsLandLawnRoadAndTheFieldWhereTheyBelong) {
  const auto [width, height] = GetParam();
  const fs::path shot = _dir / "game.png";
  // The test environment picks SDL's dummy video driver; this run needs the real display. The X
  // and GL drivers keep allocations for the life of the process, which the leak checker would
  // report as the game's.
  const std::string command = "SDL_VIDEODRIVER=x11 ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 " +
                              std::string(LOOPLINE_BINARY) + " --frames 120 --fixed-dt 0.05 --seed 1 --size " +
                              std::to_string(width) + "x" + std::to_string(height) + " --data-dir " +
                              (_dir / "data").string() + " --screenshot " + shot.string();
  const RunResult run = RunCommand(command);
  ASSERT_EQ(run.status, 0) << run.output;

  const Picture picture(shot);
  ASSERT_TRUE(picture.loaded()) << "cannot read " << shot << ": " << stbi_failure_reason();
  EXPECT_EQ(picture.width(), width);
  EXPECT_EQ(picture.height(), height);
  if (picture.width() != width || picture.height() != height) return;

  // The land around the field reaches the top of the view (no sky-blue void), and the lawn sits in
  // the middle of the view: the camera keeps its aim in the room under the counters, so the lawn's
  // middle is found along the centre line, within the middle third. Along the bottom the veins
  // cover much of the earth.
  EXPECT_LT(picture.Share(Ground::Sky, 0, 2, width, 10), 0.05);
  const int cx = width / 2;
  // The lawn is the longest run of lawn green down the centre line (the green veins' tops are short).
  int lawnTop = 0, lawnEnd = 0;
  for (int y = height / 5, start = -1; y < height * 4 / 5; ++y) {
    const bool lawn = picture.Share(Ground::Lawn, cx - 6, y, cx + 6, y + 1) > 0.9;
    if (lawn && start < 0) start = y;
    if ((!lawn || y + 1 == height * 4 / 5) && start >= 0) {
      if (y - start > lawnEnd - lawnTop) lawnTop = start, lawnEnd = y - 1;
      start = -1;
    }
  }
  const int cy = (lawnTop + lawnEnd) / 2;
  EXPECT_GT(lawnEnd - lawnTop, height / 20) << "the lawn at the centre line, from " << lawnTop;
  EXPECT_GT(cy, height / 3);
  EXPECT_LT(cy, height * 2 / 3);
  EXPECT_GT(picture.Share(Ground::Lawn, cx - 10, cy - 5, cx + 10, cy + 5), 0.9);
  EXPECT_LT(picture.Share(Ground::Earth, 0, height * 92 / 100, width, height), 0.85);  // about 0.65 with the field, above 0.95 without

  // From the middle outward: the lawn, then the road around it, then the strip of earth before the
  // veins.
  // The train stands on the top side from the middle rightward (the start of the road), so the
  // walk up goes from the left part of the lawn, a tenth of its width in from its left edge.
  int lawnLeft = cx;
  while (lawnLeft > 0 && picture.At(lawnLeft - 1, cy) == Ground::Lawn) --lawnLeft;
  const int upX = lawnLeft + (cx - lawnLeft) / 5;
  // The mill and the workshop stand on the lawn right of the middle, so the walk right goes along
  // a row two thirds of the way down to the lawn's lower edge, below them.
  int lawnBottom = cy;
  while (lawnBottom + 1 < height && picture.At(cx, lawnBottom + 1) == Ground::Lawn) ++lawnBottom;
  const int rightY = cy + (lawnBottom - cy) * 2 / 3;
  // The tutorial's hand points at the middle of the view's lower half, over the lawn's lower edge
  // now that the field sits under the counters: the walk down goes right of it.
  int lawnRight = cx;
  while (lawnRight + 1 < width && picture.At(lawnRight + 1, rightY) == Ground::Lawn) ++lawnRight;
  const int downX = cx + (lawnRight - cx) * 3 / 5;
  const struct {
    const char* direction;
    int x, y, dx, dy;
    std::optional<Ground> last;
  } walks[] = {
      {"left", cx, cy, -1, 0, std::nullopt},
      {"right", cx, rightY, 1, 0, std::nullopt},
      {"down", downX, rightY, 0, 1, std::nullopt},
      {"up", upX, cy, 0, -1, std::nullopt},
  };
  for (const auto& walk : walks) {
    const std::vector<Ground> runs = picture.Walk(walk.x, walk.y, walk.dx, walk.dy);
    EXPECT_TRUE(LeavesTheLawnOverTheRoad(runs, walk.last))
        << "walking " << walk.direction << " from the lawn at (" << walk.x << ", " << walk.y
        << ") met: " << Describe(runs);
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, GameScreenshot,
                         ::testing::Values(WindowCase{540, 960},    // the portrait phone window
                                           WindowCase{1000, 800}),  // a landscape desktop window
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
