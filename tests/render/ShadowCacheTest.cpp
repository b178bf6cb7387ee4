// The kept shadow map of still casters: drawn once when they settle, redrawn only when one of
// them changes, and always giving the picture a shadow map drawn afresh would give. Opens a real
// window (under Xvfb or a desktop); skipped where there is no display.
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "support/DisplayScope.h"
#include "support/RenderWindow.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"

namespace engine {
namespace {

constexpr int kWidth = 270, kHeight = 480;

// A lawn with a 3 × 3 block of casters under a low sun, seen from above at an angle.
std::vector<MeshRenderer*> BuildYard(Scene& scene) {
  GameObject* cameraObject = scene.CreateObject("Camera");
  cameraObject->AddComponent<Camera>();
  cameraObject->transform().SetPosition(glm::vec3(0.f, 9.f, -7.f));
  cameraObject->transform().SetEulerAngles(glm::vec3(55.f, 0.f, 0.f));
  scene.CreateObject("Sun")->AddComponent<Light>()->transform().SetEulerAngles(glm::vec3(40.f, -35.f, 0.f));
  scene.CreateObject("Ground")->AddComponent<MeshRenderer>(std::make_shared<Mesh>(MeshBuilder::Plane(40.f, 40.f)),
                                                           std::make_shared<Material>("ground"), false);
  auto box = std::make_shared<Mesh>(MeshBuilder::Box(glm::vec3(0.8f)));
  auto material = std::make_shared<Material>("lit", glm::vec4(0.9f, 0.7f, 0.3f, 1.f));
  std::vector<MeshRenderer*> blocks;
  for (int z = -1; z <= 1; ++z)
    for (int x = -1; x <= 1; ++x) {
      auto* block = scene.CreateObject("Block")->AddComponent<MeshRenderer>(box, material);
      block->transform().SetPosition(glm::vec3(x * 1.5f, 0.4f, z * 1.5f));
      blocks.push_back(block);
    }
  return blocks;
}

std::vector<std::uint8_t> Draw(Renderer& renderer, Scene& scene) {
  renderer.Render(scene, glm::ivec2(kWidth, kHeight), glm::ivec2(kWidth, kHeight));
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kWidth) * kHeight * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  return pixels;
}

// The picture a new renderer draws of a new copy of the yard (every caster drawn this frame).
std::vector<std::uint8_t> FreshPicture(glm::vec3 firstBlockAt) {
  Renderer renderer;
  std::string error;
  EXPECT_TRUE(renderer.Initialize(error)) << error;
  Scene scene;
  BuildYard(scene).front()->transform().SetPosition(firstBlockAt);
  std::vector<std::uint8_t> picture = Draw(renderer, scene);
  EXPECT_EQ(renderer.stats().movingCasters, 9);
  return picture;
}

std::size_t DifferentPixels(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
  std::size_t count = 0;
  for (std::size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4)
    if (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2]) ++count;
  return count;
}

TEST(ShadowCache, StillCastersAreDrawnOnceAndRedrawnOnlyWhenOneMoves) {
  if (const std::string skip = test_support::DisplayScope::SkipReason(); !skip.empty()) GTEST_SKIP() << skip;
  test_support::RenderWindow gl;
  ASSERT_TRUE(gl.Open(kWidth, kHeight)) << gl.error();
  Renderer& renderer = gl.renderer;
  Scene scene;
  std::vector<MeshRenderer*> blocks = BuildYard(scene);
  const glm::vec3 home = blocks.front()->transform().position();

  // Settling: the casters are drawn every frame until they have stood still long enough.
  for (int frame = 0; frame < Renderer::kStillFrames; ++frame) {
    Draw(renderer, scene);
    ASSERT_EQ(renderer.stats().movingCasters, 9) << "frame " << frame;
  }
  Draw(renderer, scene);
  EXPECT_EQ(renderer.stats().movingCasters, 0);
  EXPECT_TRUE(renderer.stats().stillShadowsDrawn);
  EXPECT_GT(renderer.stats().shadowTriangles, 0);

  const std::vector<std::uint8_t> kept = Draw(renderer, scene);
  EXPECT_FALSE(renderer.stats().stillShadowsDrawn);
  EXPECT_EQ(renderer.stats().shadowTriangles, 0);
  const std::vector<std::uint8_t> fresh = FreshPicture(home);
  EXPECT_EQ(DifferentPixels(kept, fresh), 0u) << "the kept map gives another picture than a fresh one";

  // One block moves: the kept map is drawn again without it, and it is drawn over a copy.
  const glm::vec3 moved = home + glm::vec3(-0.6f, 0.f, 0.f);
  blocks.front()->transform().SetPosition(moved);
  const std::vector<std::uint8_t> afterMove = Draw(renderer, scene);
  EXPECT_TRUE(renderer.stats().stillShadowsDrawn);
  EXPECT_EQ(renderer.stats().movingCasters, 1);
  EXPECT_GT(DifferentPixels(afterMove, kept), 0u) << "the moved block's shadow did not move";
  EXPECT_EQ(DifferentPixels(afterMove, FreshPicture(moved)), 0u);
  Draw(renderer, scene);
  EXPECT_FALSE(renderer.stats().stillShadowsDrawn);
  EXPECT_EQ(renderer.stats().movingCasters, 1);

  // Having moved out once, it waits twice as long before it goes back in, with one redraw.
  int frames = 1, redraws = 0;
  while (renderer.stats().movingCasters > 0 && frames < 4 * Renderer::kJoinFrames) {
    Draw(renderer, scene);
    ++frames;
    redraws += renderer.stats().stillShadowsDrawn ? 1 : 0;
  }
  EXPECT_EQ(renderer.stats().movingCasters, 0);
  EXPECT_GE(frames, 2 * Renderer::kStillFrames);
  EXPECT_EQ(redraws, 1);
  EXPECT_EQ(DifferentPixels(Draw(renderer, scene), FreshPicture(moved)), 0u);

  // Hiding a still caster takes its shadow away at once.
  blocks.back()->visible = false;
  Draw(renderer, scene);
  EXPECT_TRUE(renderer.stats().stillShadowsDrawn);
}

TEST(ShadowCache, CastersTakingTurnsToMoveDoNotRedrawTheKeptMapEveryFrame) {
  if (const std::string skip = test_support::DisplayScope::SkipReason(); !skip.empty()) GTEST_SKIP() << skip;
  test_support::RenderWindow gl;
  ASSERT_TRUE(gl.Open(kWidth, kHeight)) << gl.error();
  Renderer& renderer = gl.renderer;
  Scene scene;
  std::vector<MeshRenderer*> blocks = BuildYard(scene);
  for (int frame = 0; frame <= Renderer::kStillFrames; ++frame) Draw(renderer, scene);
  ASSERT_EQ(renderer.stats().movingCasters, 0);
  // Like blocks beside the track struck one after another: each frame one of them shakes a little.
  int redraws = 0;
  constexpr int kFrames = 300;
  for (int frame = 0; frame < kFrames; ++frame) {
    Transform& shaken = blocks[static_cast<std::size_t>(frame) % blocks.size()]->transform();
    shaken.SetPosition(shaken.position() + glm::vec3(frame % 2 == 0 ? 0.01f : -0.01f, 0.f, 0.f));
    Draw(renderer, scene);
    redraws += renderer.stats().stillShadowsDrawn ? 1 : 0;
  }
  // Each block leaves the kept map once; after that they stay with the moving ones.
  EXPECT_LE(redraws, static_cast<int>(blocks.size()));
  EXPECT_EQ(renderer.stats().movingCasters, static_cast<int>(blocks.size()));
}

}  // namespace
}  // namespace engine
