// Opens a real window (under Xvfb or a desktop), draws the demo scene with an interface panel and
// checks the picture. Skipped where there is no display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "support/DisplayScope.h"
#include "support/OutputFolder.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderDemo.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/ui/UiDrawList.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb_image.h>

namespace engine {
namespace {

// Positions are window pixels with y running down, so 800 to 940 sits near the bottom of the
// 960-high window. The panel is added first because the later items lie on top of it.
UiDrawList DemoPanel() {
  UiDrawList list;
  UiQuad panel;
  panel.min = {20, 800};
  panel.max = {520, 940};
  panel.color = {0.1f, 0.12f, 0.2f, 0.8f};
  panel.cornerRadius = 18.f;
  list.Add(panel);
  UiQuad bar = panel;
  bar.min = {40, 900};
  bar.max = {500, 924};
  bar.color = {0.3f, 0.85f, 0.35f, 1.f};
  bar.cornerRadius = 12.f;
  bar.fill = FillMethod::Horizontal;
  bar.fillAmount = 0.6f;
  list.Add(bar);
  UiQuad coin;
  coin.min = {40, 820};
  coin.max = {96, 876};
  coin.color = {1.f, 0.8f, 0.2f, 1.f};
  coin.sprite = "coin";
  list.Add(coin);
  UiQuad timer = coin;
  timer.min = {440, 820};
  timer.max = {496, 876};
  timer.sprite = "circle";
  timer.fill = FillMethod::Radial360;
  timer.fillAmount = 0.7f;
  list.Add(timer);
  UiText label;
  label.min = {100, 820};
  label.max = {430, 876};
  label.text = "等级 3 · 1.5千";
  label.size = 40.f;
  list.Add(label);
  return list;
}

TEST(RenderDemo, DrawsTheDemoSceneIntoAScreenshot) {
  if (const std::string skip = test_support::DisplayScope::SkipReason(); !skip.empty()) GTEST_SKIP() << skip;
  const test_support::DisplayScope display;
  Window window;
  ASSERT_TRUE(window.Open(540, 960, "render test")) << window.error();
  Renderer renderer;
  std::string error;
  ASSERT_TRUE(renderer.Initialize(error)) << error;

  Scene scene;
  BuildRenderDemo(scene);
  const UiDrawList panel = DemoPanel();
  for (int frame = 0; frame < 20; ++frame) {  // a few frames so a burst is in the air
    window.PollEvents(nullptr);
    // A fixed step makes the 20 frames a third of a second of scene time, however fast the machine
    // draws.
    scene.Update(1.f / 60.f);
    renderer.Render(scene, window, &panel);
    // The last frame stays unswapped: a swap leaves the back buffer's contents undefined, and the
    // screenshot is taken after the loop.
    if (frame < 19) window.Swap();
    scene.EndFrame();
  }
  EXPECT_GT(renderer.stats().instances, 25);
  EXPECT_LE(renderer.stats().drawCalls, 20);  // ~30 blocks, 3 meshes × 4 colours, instanced; bursts as cubes and chips
  EXPECT_GT(renderer.stats().shadowDrawCalls, 0);

  const std::filesystem::path path = test_support::PictureFolder() / "render_demo.png";
  ASSERT_TRUE(renderer.SaveScreenshot(path.string()));

  int w = 0, h = 0, channels = 0;
  // Asking for 4 channels makes stb_image give RGBA whatever the file holds, which the stride of 4
  // in the lookup below relies on.
  unsigned char* pixels = stbi_load(path.string().c_str(), &w, &h, &channels, 4);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(w, window.drawableSize().x);
  const auto at = [&](int x, int y) { return glm::ivec3(pixels[(y * w + x) * 4], pixels[(y * w + x) * 4 + 1], pixels[(y * w + x) * 4 + 2]); };
  int green = 0, earth = 0;
  // Every fourth pixel both ways is sampled: a 540 × 960 picture gives 135 × 240 = 32400 samples,
  // so 1000 green ones are about 3%.
  for (int y = 0; y < h; y += 4)
    for (int x = 0; x < w; x += 4) {
      const glm::ivec3 c = at(x, y);
      // Each test adds 0 or 1. The margins keep greys out: (80, 140, 60) counts as green and (120,
      // 90, 60) as earth. No pixel counts as both, since green must exceed red for one and red
      // exceed green for the other.
      green += c.g > c.r + 30 && c.g > c.b + 30;
      earth += c.r > c.g + 15 && c.g > c.b + 15;
    }
  EXPECT_GT(green, 1000) << "the lawn should fill much of the view";
  EXPECT_GT(earth, 200) << "bare earth should show beyond the lawn";
  stbi_image_free(pixels);
}

}  // namespace
}  // namespace engine
