// The render scale: the scene drawn at a fraction of the screen and stretched onto it, the
// interface still at full size on top. Opens a real window (under Xvfb or a desktop); skipped
// where there is no display.
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "support/DisplayScope.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/ui/UiDrawList.h"

namespace engine {
namespace {

constexpr int kWidth = 270, kHeight = 480;

glm::ivec3 PixelAt(const std::vector<std::uint8_t>& pixels, int x, int yFromTop) {
  const std::size_t i = (static_cast<std::size_t>(kHeight - 1 - yFromTop) * kWidth + static_cast<std::size_t>(x)) * 4;
  return {pixels[i], pixels[i + 1], pixels[i + 2]};
}

TEST(RenderScale, SceneIsStretchedOntoTheScreenUnderAFullSizeInterface) {
  if (const std::string skip = test_support::DisplayScope::SkipReason(); !skip.empty()) GTEST_SKIP() << skip;
  const test_support::DisplayScope display;
  Window window;
  ASSERT_TRUE(window.Open(kWidth, kHeight, "render scale test")) << window.error();
  Renderer renderer;
  std::string error;
  ASSERT_TRUE(renderer.Initialize(error)) << error;

  Scene scene;
  GameObject* cameraObject = scene.CreateObject("Camera");
  cameraObject->AddComponent<Camera>();
  cameraObject->transform().SetPosition(glm::vec3(0.f, 10.f, -6.f));
  cameraObject->transform().SetEulerAngles(glm::vec3(60.f, 0.f, 0.f));
  scene.CreateObject("Sun")->AddComponent<Light>()->transform().SetEulerAngles(glm::vec3(50.f, -35.f, 0.f));
  scene.CreateObject("Ground")->AddComponent<MeshRenderer>(std::make_shared<Mesh>(MeshBuilder::Plane(80.f, 80.f)),
                                                           std::make_shared<Material>("ground"), false);
  UiDrawList ui;
  UiQuad panel;
  panel.min = {10.f, 10.f};
  panel.max = {61.f, 41.f};  // odd edges: a stretched half-size copy would blur them
  panel.color = {0.9f, 0.1f, 0.6f, 1.f};
  ui.Add(panel);

  std::vector<std::uint8_t> pictures[2];
  const float scales[2] = {1.f, 0.5f};
  for (int k = 0; k < 2; ++k) {
    renderer.SetRenderScale(scales[k]);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);  // black first, so a scene that never reaches the screen shows
    glClearColor(0.f, 0.f, 0.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT);
    renderer.Render(scene, glm::ivec2(kWidth, kHeight), glm::ivec2(kWidth, kHeight), &ui);
    pictures[k].resize(static_cast<std::size_t>(kWidth) * kHeight * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pictures[k].data());
  }
  EXPECT_EQ(renderer.renderScale(), 0.5f);
  // The lawn fills the middle of the screen at either scale.
  const glm::ivec3 lawn = PixelAt(pictures[0], kWidth / 2, kHeight * 2 / 3);
  const glm::ivec3 lawnHalf = PixelAt(pictures[1], kWidth / 2, kHeight * 2 / 3);
  EXPECT_GT(lawn.g, lawn.r + 30) << "no lawn at full scale";
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(lawnHalf[c], lawn[c], 12) << "channel " << c;
  // The panel is drawn at full size after the stretch: the same sharp pixels at both scales.
  for (const glm::ivec2 p : {glm::ivec2(10, 10), glm::ivec2(60, 40), glm::ivec2(35, 25)}) {
    EXPECT_EQ(PixelAt(pictures[1], p.x, p.y), PixelAt(pictures[0], p.x, p.y)) << p.x << ", " << p.y;
    EXPECT_GT(PixelAt(pictures[1], p.x, p.y).r, 200) << p.x << ", " << p.y;
  }
  renderer.SetRenderScale(0.01f);
  EXPECT_EQ(renderer.renderScale(), 0.25f);  // below a quarter the field is a blur
}

}  // namespace
}  // namespace engine
