// A renderer's low-detail mesh: drawn while the renderer is small in the picture, and always in
// the shadow map. Opens a real window (under Xvfb or a desktop); skipped where there is no display.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/DisplayScope.h"
#include "support/RenderWindow.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"

namespace engine {
namespace {

constexpr int kWidth = 270, kHeight = 480;

TEST(LowDetail, SmallInThePictureDrawsTheCheapMeshAndShadowsAlwaysDo) {
  if (const std::string skip = test_support::DisplayScope::SkipReason(); !skip.empty()) GTEST_SKIP() << skip;
  test_support::RenderWindow gl;
  ASSERT_TRUE(gl.Open(kWidth, kHeight)) << gl.error();
  Renderer& renderer = gl.renderer;

  Scene scene;
  scene.CreateObject("Camera")->AddComponent<Camera>();  // at the origin, looking along +Z, 60° tall
  scene.CreateObject("Sun")->AddComponent<Light>()->transform().SetEulerAngles(glm::vec3(50.f, -30.f, 0.f));
  auto full = std::make_shared<Mesh>(MeshBuilder::Sphere(1.f, 1));  // 80 triangles
  auto low = std::make_shared<Mesh>(MeshBuilder::Bipyramid(1.f, 2.f, 4));  // 8
  auto material = std::make_shared<Material>("lit");
  // A unit sphere is 2 × 415.7 / depth pixels across in a 480-pixel-tall picture: 166 at depth 5,
  // 33 at 25. The threshold, 60 pixels, lies between.
  struct Case {
    float depth;
    float scale;
    bool low;
  };
  const Case cases[] = {{5.f, 1.f, false}, {25.f, 1.f, true}, {25.f, 2.f, false}, {12.f, 0.25f, true}};
  for (const Case& c : cases) {
    auto* r = scene.CreateObject("Stone")->AddComponent<MeshRenderer>(full, material);
    r->AddLowDetail(low, 60.f);
    r->transform().SetPosition(glm::vec3(0.f, 0.f, c.depth));
    r->transform().SetLocalScale(glm::vec3(c.scale));
  }
  renderer.Render(scene, glm::ivec2(kWidth, kHeight), glm::ivec2(kWidth, kHeight));
  EXPECT_EQ(renderer.stats().lowDetail, 2);
  EXPECT_EQ(renderer.stats().triangles, 2 * 80 + 2 * 8);
  // Every caster the light sees is drawn with its low-detail mesh, however near.
  EXPECT_EQ(renderer.stats().shadowTriangles, renderer.stats().movingCasters * 8);
  EXPECT_GT(renderer.stats().movingCasters, 0);

  // The picture's own size counts, not the window's: a quarter-size scene makes everything small.
  renderer.SetRenderScale(0.25f);
  renderer.Render(scene, glm::ivec2(kWidth, kHeight), glm::ivec2(kWidth, kHeight));
  EXPECT_EQ(renderer.stats().lowDetail, 4);
}

TEST(LowDetail, BurstCubesAFewPixelsAcrossAreDrawnAsChips) {
  if (const std::string skip = test_support::DisplayScope::SkipReason(); !skip.empty()) GTEST_SKIP() << skip;
  test_support::RenderWindow gl;
  ASSERT_TRUE(gl.Open(kWidth, kHeight)) << gl.error();
  Renderer& renderer = gl.renderer;
  Scene scene;
  scene.CreateObject("Camera")->AddComponent<Camera>();
  // A 0.2-unit cube is 0.2 × 415.7 / depth pixels: 16.6 at depth 5, 1.7 at 50.
  auto* bursts = scene.CreateObject("Bursts")->AddComponent<ParticleBurst>();
  bursts->Play(glm::vec3(0.f, 0.f, 5.f), 3, glm::vec4(1.f), 0.f, 10.f, 0.f);
  bursts->Play(glm::vec3(0.f, 0.f, 50.f), 4, glm::vec4(1.f), 0.f, 10.f, 0.f);
  renderer.Render(scene, glm::ivec2(kWidth, kHeight), glm::ivec2(kWidth, kHeight));
  EXPECT_EQ(renderer.stats().triangles, 3 * 12 + 4 * 6);
}

}  // namespace
}  // namespace engine
