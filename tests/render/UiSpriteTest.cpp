// The interface's procedural sprites and turned quads as pixels: each sprite is drawn in a real
// window (under Xvfb or a desktop; skipped where there is no display) and read back. Set
// LOOPLINE_SPRITE_SHEET to a PNG path to also get every sprite in a grid, to look at.
#include <gtest/gtest.h>

#include <unistd.h>

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "support/DisplayScope.h"
#include "platform/core/Log.h"
#include "platform/render/PngWriter.h"
#include "platform/render/ShaderLibrary.h"
#include "platform/render/UiRenderer.h"
#include "platform/render/Window.h"
#include "platform/ui/UiDrawList.h"

namespace engine {
namespace {

constexpr int kWidth = 640, kHeight = 480;
constexpr float kCell = 64.f;  // the icon size the game's panels use

// A window with the "ui" program, drawing one list at a time over a flat background.
class UiCanvas {
 public:
  bool Open(std::string& error) {
    if (!_window.Open(kWidth, kHeight, "ui sprite test")) {
      error = _window.error();
      return false;
    }
    return _shaders.Build(error);
  }
  // Draws the list over `background` and reads the picture back (GL rows, bottom first).
  void Draw(const UiDrawList& list, glm::vec3 background = glm::vec3(0.f)) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(background.r, background.g, background.b, 1.f);
    glClear(GL_COLOR_BUFFER_BIT);
    _ui.Draw(list, nullptr, nullptr, _shaders.Get("ui"), glm::vec2(kWidth, kHeight), 1.f);
    _pixels.resize(static_cast<std::size_t>(kWidth) * kHeight * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, _pixels.data());
  }
  glm::ivec3 At(int x, int yFromTop) const {
    const std::size_t i = (static_cast<std::size_t>(kHeight - 1 - yFromTop) * kWidth + static_cast<std::size_t>(x)) * 4;
    return {_pixels[i], _pixels[i + 1], _pixels[i + 2]};
  }
  const std::vector<std::uint8_t>& pixels() const { return _pixels; }

 private:
  test_support::DisplayScope _display;
  Window _window;
  ShaderLibrary _shaders;
  UiRenderer _ui;
  std::vector<std::uint8_t> _pixels;
};

UiQuad Sprite(const std::string& name, glm::vec2 min, glm::vec4 color = glm::vec4(1.f)) {
  UiQuad quad;
  quad.min = min;
  quad.max = min + glm::vec2(kCell);
  quad.sprite = name;
  quad.color = color;
  return quad;
}

// The window pixel under a point of a sprite's own −1..1 square (y up).
glm::ivec2 PixelOf(const UiQuad& quad, glm::vec2 p) {
  const glm::vec2 centre = (quad.min + quad.max) * 0.5f, half = (quad.max - quad.min) * 0.5f;
  const float s = std::min(half.x, half.y);
  return {static_cast<int>(std::floor(centre.x + p.x * s)), static_cast<int>(std::floor(centre.y - p.y * s))};
}

std::string Describe(glm::ivec3 c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

constexpr glm::ivec3 kBackground{0, 0, 0};
constexpr glm::vec4 kTint{0.2f, 0.8f, 0.4f, 1.f};   // white sprites are drawn in this colour
constexpr glm::ivec3 kTinted{51, 204, 102};

struct Probe {
  glm::vec2 at;       // in the sprite's −1..1 square, y up
  glm::ivec3 colour;  // what the pixel there shows
};

struct SpriteCase {
  const char* name;
  glm::vec4 color;
  std::vector<Probe> probes;
};

TEST(UiSprites, EachSpriteCoversItsShapeInItsColours) {
  if (const std::string skip = test_support::DisplayScope::SkipReason(); !skip.empty()) GTEST_SKIP() << skip;
  UiCanvas canvas;
  std::string error;
  ASSERT_TRUE(canvas.Open(error)) << error;

  const glm::ivec3 off = kBackground, on = kTinted;
  const std::vector<SpriteCase> cases = {
      // white shapes: the quad's colour inside, the background outside
      {"circle", kTint, {{{0, 0}, on}, {{0, 0.9f}, on}, {{0.8f, 0.8f}, off}}},
      {"ring", kTint, {{{0.88f, 0}, on}, {{0, -0.88f}, on}, {{0, 0}, off}, {{0.4f, 0.4f}, off}}},
      {"rounded", kTint, {{{0, 0}, on}, {{0.95f, 0}, on}, {{0, -0.95f}, on}, {{0.97f, 0.97f}, off}}},
      {"star", kTint, {{{0, 0}, on}, {{0, 0.8f}, on}, {{0, -0.8f}, off}}},
      {"arrow", kTint, {{{0, 0.8f}, on}, {{0, -0.8f}, on}, {{0.7f, -0.5f}, off}}},
      {"check", kTint, {{{-0.2f, -0.55f}, on}, {{0.6f, 0.45f}, on}, {{-0.6f, 0.6f}, off}}},
      {"cross", kTint, {{{0, 0}, on}, {{0.6f, 0.6f}, on}, {{0, 0.7f}, off}}},
      {"plus", kTint, {{{0, 0}, on}, {{0, 0.75f}, on}, {{0.6f, 0.6f}, off}}},
      {"diamond", kTint, {{{0, 0.9f}, on}, {{0, 0}, on}, {{0.6f, 0.6f}, off}}},
      {"hand", kTint, {{{-0.12f, 0.8f}, on}, {{0.3f, -0.5f}, on}, {{0.6f, 0.7f}, off}}},
      {"lock", kTint, {{{-0.6f, -0.6f}, on}, {{0, 0.75f}, on}, {{0, 0.3f}, off}, {{0, -0.25f}, off}}},
      {"speed", kTint, {{{0, 0.6f}, on}, {{0.18f, 0.05f}, on}, {{0, -0.6f}, off}}},
      {"wagon", kTint, {{{0, 0.4f}, on}, {{-0.48f, -0.7f}, on}, {{0, -0.9f}, on}, {{0, -0.5f}, off}}},
      {"merge", kTint, {{{0, -0.1f}, on}, {{0, 0.7f}, on}, {{-0.4f, -0.45f}, on}, {{0, -0.7f}, off}}},
      {"capacity", kTint, {{{0, -0.86f}, on}, {{0, 0.7f}, on}, {{0.5f, 0.5f}, off}}},
      {"gear", kTint, {{{0.5f, 0}, on}, {{0, 0.86f}, on}, {{0, 0}, off}, {{0.785f, 0.325f}, off}}},
      // coloured sprites under a white quad: their own colours
      {"coin", glm::vec4(1.f), {{{0, 0}, {255, 222, 120}}, {{0.65f, 0}, {245, 197, 66}}, {{0, -0.92f}, {201, 150, 42}},
                                 {{0.8f, 0.8f}, off}}},
      {"gold", glm::vec4(1.f), {{{0, 0}, {255, 236, 160}}, {{0.2f, -0.45f}, {217, 130, 22}}, {{0.7f, 0.7f}, off}}},
      {"wood", glm::vec4(1.f), {{{0, 0}, {176, 128, 70}}, {{0, 0.9f}, {92, 58, 30}}, {{0, 0.44f}, {224, 183, 122}},
                                 {{0.8f, 0.8f}, off}}},
      {"rock", glm::vec4(1.f), {{{0, 0.6f}, {184, 190, 198}}, {{0, -0.5f}, {138, 144, 153}}, {{0.9f, 0.9f}, off}}},
      {"ore", glm::vec4(1.f), {{{0, -0.1f}, {74, 79, 88}}, {{-0.45f, 0.05f}, {110, 86, 240}}, {{0.9f, 0.9f}, off}}},
      {"close", glm::vec4(1.f), {{{0, 0}, {255, 255, 255}}, {{0.3f, -0.3f}, {255, 255, 255}}, {{0.9f, 0.9f}, off}}},
      // a coloured sprite is multiplied by the quad's colour
      {"coin", glm::vec4(1.f, 0.5f, 0.f, 1.f), {{{0.65f, 0}, {245, 98, 0}}}},
      // half the alpha: half way to the background
      {"circle", glm::vec4(1.f, 1.f, 1.f, 0.5f), {{{0, 0}, {128, 128, 128}}}},
  };
  for (const SpriteCase& c : cases) {
    UiDrawList list;
    const UiQuad quad = Sprite(c.name, {100.f, 100.f}, c.color);
    list.Add(quad);
    canvas.Draw(list);
    for (const Probe& probe : c.probes) {
      const glm::ivec2 px = PixelOf(quad, probe.at);
      const glm::ivec3 got = canvas.At(px.x, px.y);
      for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(got[k], probe.colour[k], 12) << c.name << " at (" << probe.at.x << ", " << probe.at.y << "): got "
                                                 << Describe(got) << ", want " << Describe(probe.colour);
    }
  }
}

struct EdgeCase {
  const char* name;
  FillMethod fill;
  float amount;
  glm::vec2 size;
  std::vector<Probe> probes;  // colour: the coverage in 0..255 of white over black
};

TEST(UiSprites, EdgesAreSoftFillsCutAndShapesKeepTheirAspect) {
  if (const std::string skip = test_support::DisplayScope::SkipReason(); !skip.empty()) GTEST_SKIP() << skip;
  UiCanvas canvas;
  std::string error;
  ASSERT_TRUE(canvas.Open(error)) << error;

  const glm::ivec3 full{255, 255, 255}, none{0, 0, 0}, half{128, 128, 128};
  const std::vector<EdgeCase> cases = {
      // a pixel whose centre lies on the outline is half covered (the quad starts half a pixel in)
      {"circle", FillMethod::None, 1.f, {64, 64}, {{{-1.f, 0.f}, half}, {{-0.9f, 0.f}, full}}},
      {"rounded", FillMethod::None, 1.f, {64, 64}, {{{-1.f, 0.f}, half}}},
      // the same soft edge far above and below the baked size
      {"circle", FillMethod::None, 1.f, {300, 300}, {{{-1.f, 0.f}, half}, {{-0.97f, 0.f}, full}, {{0.f, 0.f}, full}}},
      {"circle", FillMethod::None, 1.f, {24, 24}, {{{-1.f, 0.f}, half}, {{0.f, 0.f}, full}}},
      // fills cut sprites like plain quads
      {"coin", FillMethod::Horizontal, 0.5f, {64, 64}, {{{-0.65f, 0.f}, {245, 197, 66}}, {{0.3f, 0.f}, none}}},
      {"star", FillMethod::Vertical, 0.5f, {64, 64}, {{{0.f, -0.2f}, full}, {{0.f, 0.5f}, none}}},
      {"wood", FillMethod::Radial360, 0.25f, {64, 64}, {{{0.3f, 0.3f}, {224, 183, 122}}, {{-0.3f, 0.3f}, none}}},
      // in a wide quad a sprite stays round and centred; "rounded" fills the whole quad
      {"circle", FillMethod::None, 1.f, {128, 64}, {{{0.f, 0.f}, full}, {{1.5f, 0.f}, none}, {{-1.5f, 0.f}, none}}},
      {"close", FillMethod::None, 1.f, {128, 64}, {{{0.f, 0.f}, full}, {{1.5f, 0.f}, none}}},
      {"rounded", FillMethod::None, 1.f, {128, 64}, {{{1.5f, 0.f}, full}, {{-1.5f, 0.f}, full}}},
  };
  for (const EdgeCase& c : cases) {
    UiDrawList list;
    UiQuad quad = Sprite(c.name, {100.5f, 100.5f});
    quad.max = quad.min + c.size;
    quad.fill = c.fill;
    quad.fillAmount = c.amount;
    list.Add(quad);
    canvas.Draw(list);
    for (const Probe& probe : c.probes) {
      const glm::ivec2 px = PixelOf(quad, probe.at);
      const glm::ivec3 got = canvas.At(px.x, px.y);
      for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(got[k], probe.colour[k], 40) << c.name << " at (" << probe.at.x << ", " << probe.at.y << "): got "
                                                 << Describe(got) << ", want " << Describe(probe.colour);
    }
  }
}

TEST(UiSprites, CloseButtonDiscIsDarkAndSeeThrough) {
  if (const std::string skip = test_support::DisplayScope::SkipReason(); !skip.empty()) GTEST_SKIP() << skip;
  UiCanvas canvas;
  std::string error;
  ASSERT_TRUE(canvas.Open(error)) << error;
  UiDrawList list;
  const UiQuad quad = Sprite("close", {100.f, 100.f});
  list.Add(quad);
  const glm::vec3 grey(0.6f);
  canvas.Draw(list, grey);
  const glm::ivec2 px = PixelOf(quad, {0.f, 0.8f});
  const int disc = canvas.At(px.x, px.y).r;
  EXPECT_LT(disc, 100) << "the disc should darken the background";
  EXPECT_GT(disc, 25) << "the disc should let some of the background through";
}

struct TurnCase {
  float degrees;
  std::vector<glm::ivec2> covered, clear;  // offsets from the bar's centre in window pixels, y down
};

TEST(UiSprites, RotationTurnsTheQuadCounterClockwiseAboutItsCentre) {
  if (const std::string skip = test_support::DisplayScope::SkipReason(); !skip.empty()) GTEST_SKIP() << skip;
  UiCanvas canvas;
  std::string error;
  ASSERT_TRUE(canvas.Open(error)) << error;

  const std::vector<TurnCase> cases = {
      {0.f, {{0, 0}, {40, 0}, {-40, 0}}, {{0, 30}, {0, -30}}},
      {90.f, {{0, 0}, {0, -40}, {0, 40}}, {{40, 0}, {-40, 0}}},
      {45.f, {{0, 0}, {25, -25}, {-25, 25}}, {{25, 25}, {-25, -25}, {40, 0}}},  // the right end rises
      {-45.f, {{25, 25}, {-25, -25}}, {{25, -25}, {-25, 25}}},
  };
  const glm::vec2 centre(320.f, 240.f);
  for (const TurnCase& c : cases) {
    UiDrawList list;
    UiQuad bar;
    bar.min = centre - glm::vec2(50.f, 3.f);
    bar.max = centre + glm::vec2(50.f, 3.f);
    bar.rotation = c.degrees;
    list.Add(bar);
    UiQuad arrow = Sprite("arrow", {100.f, 100.f});  // sprites turn with their quad too
    arrow.rotation = c.degrees;
    list.Add(arrow);
    canvas.Draw(list);
    for (const glm::ivec2 d : c.covered)
      EXPECT_GT(canvas.At(320 + d.x, 240 + d.y).r, 200) << c.degrees << "° at " << d.x << ", " << d.y;
    for (const glm::ivec2 d : c.clear)
      EXPECT_LT(canvas.At(320 + d.x, 240 + d.y).r, 50) << c.degrees << "° at " << d.x << ", " << d.y;
    // the arrow's head points up, turned by the same angle
    const float a = glm::radians(c.degrees);
    const glm::vec2 head = glm::vec2(132.f, 132.f) + glm::vec2(-std::sin(a), -std::cos(a)) * 24.f;
    EXPECT_GT(canvas.At(static_cast<int>(head.x), static_cast<int>(head.y)).r, 200) << c.degrees << "° arrow head";
  }
}

TEST(UiSprites, UnknownNameDrawsAPlainRectangleAndIsReportedOnce) {
  if (const std::string skip = test_support::DisplayScope::SkipReason(); !skip.empty()) GTEST_SKIP() << skip;
  UiCanvas canvas;
  std::string error;
  ASSERT_TRUE(canvas.Open(error)) << error;
  LogCapture log;
  UiDrawList list;
  const UiQuad quad = Sprite("treasure-chest", {100.f, 100.f}, kTint);
  list.Add(quad);
  canvas.Draw(list);
  canvas.Draw(list);
  for (const glm::vec2 p : {glm::vec2(0.f), glm::vec2(0.97f, 0.97f), glm::vec2(-0.97f, -0.97f)}) {
    const glm::ivec2 px = PixelOf(quad, p);
    EXPECT_EQ(canvas.At(px.x, px.y), kTinted) << p.x << ", " << p.y;
  }
  ASSERT_EQ(log.errors().size(), 1u);
  EXPECT_NE(log.errors()[0].find("no sprite named 'treasure-chest'"), std::string::npos) << log.errors()[0];
}

struct CornerCase {
  float degrees;
  glm::vec2 topLeft;  // where the quad's top-left corner lands, window pixels, y down
};

TEST(UiSprites, TurnedQuadCornersGoCounterClockwiseOnScreen) {
  const std::vector<CornerCase> cases = {
      {0.f, {0.f, 0.f}}, {90.f, {4.f, 6.f}}, {-90.f, {6.f, -4.f}}, {180.f, {10.f, 2.f}}, {360.f, {0.f, 0.f}}};
  for (const CornerCase& c : cases) {
    UiDrawList list;
    UiQuad bar;
    bar.max = {10.f, 2.f};
    bar.rotation = c.degrees;
    list.Add(bar);
    std::vector<UiVertex> vertices;
    UiRenderer::BuildVertices(list, nullptr, vertices);
    ASSERT_EQ(vertices.size(), 6u);
    EXPECT_NEAR(vertices[0].position.x, c.topLeft.x, 1e-4f) << c.degrees;
    EXPECT_NEAR(vertices[0].position.y, c.topLeft.y, 1e-4f) << c.degrees;
    EXPECT_EQ(vertices[0].uv, glm::vec2(0.f)) << "the shape turns with the corners";
    EXPECT_EQ(vertices[0].size, glm::vec2(10.f, 2.f)) << "the quad keeps its own size";
  }
}

// docs/sprites.md is what the interface code is written against: every name in its table draws.
TEST(UiSprites, EveryNameInTheSpriteTableHasAShape) {
  const char* assets = std::getenv("LOOPLINE_ASSETS");
  if (!assets || !*assets) GTEST_SKIP() << "LOOPLINE_ASSETS is not set; ctest sets it";
  std::filesystem::path folder(assets);
  if (!folder.has_filename()) folder = folder.parent_path();  // "…/assets/"
  const std::filesystem::path doc = folder.parent_path() / "docs" / "sprites.md";
  std::ifstream file(doc);
  ASSERT_TRUE(file) << "cannot read " << doc;
  std::set<int> seen;
  std::string line;
  while (std::getline(file, line)) {
    if (line.rfind("| `", 0) != 0) continue;
    const std::string name = line.substr(3, line.find('`', 3) - 3);
    const int index = UiRenderer::SpriteIndex(name);
    EXPECT_GE(index, 0) << "no shape for '" << name << "'";
    EXPECT_TRUE(seen.insert(index).second) << "'" << name << "' shares a shape";
  }
  EXPECT_GE(seen.size(), 21u) << "the table was not found in " << doc;
}

// Every sprite in a grid, white ones tinted, at 64 and 32 pixels, for a person to look at: with
// LOOPLINE_SPRITE_SHEET set to a PNG path the sheet is kept there; otherwise it is written to a
// temporary file, which only has to come out whole.
TEST(UiSprites, SheetForLooking) {
  const char* wanted = std::getenv("LOOPLINE_SPRITE_SHEET");
  const bool keep = wanted && *wanted;
  const std::string path =
      keep ? std::string(wanted)
           : (std::filesystem::temp_directory_path() / ("loopline-sprites-" + std::to_string(::getpid()) + ".png")).string();
  if (const std::string skip = test_support::DisplayScope::SkipReason(); !skip.empty()) GTEST_SKIP() << skip;
  UiCanvas canvas;
  std::string error;
  ASSERT_TRUE(canvas.Open(error)) << error;
  const char* names[] = {"circle", "ring",  "rounded", "coin",  "gold",  "wood",  "rock",
                         "ore",    "arrow", "hand",    "lock",  "close", "plus",  "cross",
                         "check",  "diamond", "star",  "speed", "wagon", "merge", "capacity"};
  UiDrawList list;
  for (int i = 0; i < 21; ++i) {
    const glm::vec2 cell(20.f + static_cast<float>(i % 7) * 88.f, 20.f + static_cast<float>(i / 7) * 100.f);
    list.Add(Sprite(names[i], cell, glm::vec4(1.f, 0.95f, 0.85f, 1.f)));
    UiQuad small = Sprite(names[i], {20.f + static_cast<float>(i % 14) * 44.f, 320.f + static_cast<float>(i / 14) * 48.f});
    small.max = small.min + glm::vec2(32.f);
    list.Add(small);
  }
  canvas.Draw(list, glm::vec3(0.25f, 0.45f, 0.7f));
  ASSERT_TRUE(PngWriter::Write(path, kWidth, kHeight, canvas.pixels(), true, error)) << error;
  EXPECT_GT(std::filesystem::file_size(path), 1000u) << path;
  if (!keep) std::filesystem::remove(path);
}

}  // namespace
}  // namespace engine
