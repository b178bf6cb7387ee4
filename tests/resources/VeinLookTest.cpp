// Draws every shipped vein template at every stage into a screenshot (under Xvfb or a desktop), so
// the models can be looked at and their cost checked: one shared mesh per (level, id, stage),
// drawn instanced. Skipped where there is no display. LOOPLINE_SCREENSHOT_DIR keeps the picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "game/resources/ResourceVein.h"
#include "game/resources/VeinTemplates.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

std::filesystem::path Assets() {
  const char* root = std::getenv("LOOPLINE_ASSETS");
  return root && *root ? std::filesystem::path(root) : std::filesystem::path(LOOPLINE_ASSET_DIR);
}

TEST(VeinLook, DrawsEveryTemplateAtEveryStage) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) GTEST_SKIP() << "no DISPLAY; run under xvfb-run to draw";
  setenv("SDL_VIDEODRIVER", "x11", 1);
#if defined(__SANITIZE_ADDRESS__)
  __lsan_disable();  // the X and GL drivers keep allocations for the life of the process
#endif
  std::vector<engine::ContentFault> faults;
  const game::VeinTemplates templates =
      game::VeinTemplates::Load(Assets() / game::VeinTemplates::kFile, &faults);
  ASSERT_TRUE(faults.empty()) << faults.front().line;

  engine::Window window;
  ASSERT_TRUE(window.Open(1200, 900, "veins")) << window.error();
  engine::Renderer renderer;
  std::string error;
  ASSERT_TRUE(renderer.Initialize(error)) << error;

  engine::Scene scene;
  engine::GameObject* camera = scene.CreateObject("Main Camera");
  camera->AddComponent<engine::Camera>()->fieldOfView = 40.f;
  camera->transform().SetPosition({7.5f, 15.f, -10.f});
  camera->transform().SetEulerAngles({48.f, 0.f, 0.f});
  engine::GameObject* sun = scene.CreateObject("Sun");
  sun->AddComponent<engine::Light>();
  sun->transform().SetEulerAngles({50.f, -35.f, 0.f});
  auto ground = std::make_shared<engine::Material>("ground");
  scene.CreateObject("Ground")->AddComponent<engine::MeshRenderer>(
      std::make_shared<engine::Mesh>(engine::MeshBuilder::Plane(60.f, 60.f, 1)), ground, false);

  // Columns: ResourceId, then stage from intact (left) to nearly gone; rows: vein level, 0 nearest.
  int veins = 0;
  for (int level = 0; level < templates.levelCount(); ++level)
    for (int id = 0; id < templates.templateCount(level); ++id) {
      const game::VeinTemplate* settings = templates.Find(level, id);
      for (int stage = settings->stageCount - 1, column = 0; stage >= 0; --stage, ++column) {
        const glm::vec3 at{static_cast<float>(id * 5 + column), 0.f, static_cast<float>(level) * 1.3f};
        game::ResourceVein* vein =
            templates.Instantiate(scene, level, id, nullptr, at, glm::quat(1.f, 0.f, 0.f, 0.f));
        vein->Init(nullptr, veins++, nullptr, nullptr, nullptr, nullptr);
        vein->SetInteractable();  // shadows on
        vein->ChangeState(stage);
      }
    }
  for (int frame = 0; frame < 3; ++frame) {
    window.PollEvents(nullptr);
    scene.Update(1.f / 60.f);
    renderer.Render(scene, window, nullptr);
    if (frame < 2) window.Swap();
    scene.EndFrame();
  }
  const engine::Renderer::Stats stats = renderer.stats();
  EXPECT_GE(stats.instances + stats.culled, veins);
  // Every vein here has a mesh of its own (level, id, stage), so the main pass draws each once;
  // a field of copies of the same templates costs no more draws than this.
  EXPECT_LE(stats.drawCalls - stats.shadowDrawCalls, veins + 2);
  EXPECT_LT(stats.triangles / std::max(1, stats.instances), 100) << "veins stay low-poly";
  const char* dir = std::getenv("LOOPLINE_SCREENSHOT_DIR");
  const std::filesystem::path path =
      std::filesystem::path(dir && *dir ? dir : testing::TempDir()) / "veins.png";
  EXPECT_TRUE(renderer.SaveScreenshot(path.string()));
#if defined(__SANITIZE_ADDRESS__)
  __lsan_enable();
#endif
}

// A full 60 x 60 field around a track of extents 5, as the spawner lays it out: trees and rocks
// near the track, ore further out, gold in the outer rings. 3 600 veins draw in a few dozen calls.
TEST(VeinLook, AFullFieldDrawsInstanced) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) GTEST_SKIP() << "no DISPLAY; run under xvfb-run to draw";
  setenv("SDL_VIDEODRIVER", "x11", 1);
#if defined(__SANITIZE_ADDRESS__)
  __lsan_disable();
#endif
  const game::VeinTemplates templates = game::VeinTemplates::Load(Assets() / game::VeinTemplates::kFile);
  ASSERT_GT(templates.levelCount(), 0);
  engine::Window window;
  ASSERT_TRUE(window.Open(540, 960, "field")) << window.error();
  engine::Renderer renderer;
  std::string error;
  ASSERT_TRUE(renderer.Initialize(error)) << error;

  engine::Scene scene;
  engine::GameObject* camera = scene.CreateObject("Main Camera");
  camera->AddComponent<engine::Camera>();
  camera->transform().SetPosition({0.f, 26.f, -17.f});
  camera->transform().SetEulerAngles({55.f, 0.f, 0.f});
  engine::GameObject* sun = scene.CreateObject("Sun");
  sun->AddComponent<engine::Light>();
  sun->transform().SetEulerAngles({50.f, -35.f, 0.f});
  auto ground = std::make_shared<engine::Material>("ground");
  ground->SetVector("_Lawn", glm::vec4(-5.f, 5.f, -5.f, 5.f));
  scene.CreateObject("Ground")->AddComponent<engine::MeshRenderer>(
      std::make_shared<engine::Mesh>(engine::MeshBuilder::Plane(80.f, 80.f, 1)), ground, false);

  constexpr int kSize = 60;  // the largest grid the field is sized for
  int veins = 0;
  for (int x = 0; x < kSize; ++x)
    for (int y = 0; y < kSize; ++y) {
      const int rx = x - kSize / 2, ry = y - kSize / 2;
      const int ring = std::max(std::max(-rx - 5, rx - 4), std::max(-ry - 5, ry - 4));  // 1: beside the track
      if (ring < 1) continue;
      const int level = std::min(templates.levelCount() - 1, (ring - 1) / 4);
      const int id = ring > 20 ? 3 : ring > 8 && (x + y) % 3 == 0 ? 2 : (x * 7 + y * 3) % 5 < 3 ? 0 : 1;
      game::ResourceVein* vein = templates.Instantiate(
          scene, level, id, nullptr, {static_cast<float>(rx) + 0.5f, 0.f, static_cast<float>(ry) + 0.5f},
          engine::Transform::QuatFromEuler({0.f, 90.f * static_cast<float>((x + 2 * y) % 4), 0.f}));
      vein->Init(nullptr, veins++, nullptr, nullptr, nullptr, nullptr);
      if (ring <= 2) vein->SetInteractable();
    }
  for (int frame = 0; frame < 3; ++frame) {
    window.PollEvents(nullptr);
    scene.Update(1.f / 60.f);
    renderer.Render(scene, window, nullptr);
    if (frame < 2) window.Swap();
    scene.EndFrame();
  }
  const engine::Renderer::Stats stats = renderer.stats();
  std::printf("field: %d veins, %d drawn, %d culled, %d draw calls (%d shadow), %lld triangles\n", veins,
              stats.instances, stats.culled, stats.drawCalls, stats.shadowDrawCalls,
              static_cast<long long>(stats.triangles));
  EXPECT_GT(veins, 3400);
  EXPECT_EQ(stats.instances + stats.culled, veins + 1);
  EXPECT_LT(stats.drawCalls - stats.shadowDrawCalls, 40) << "one draw per template in view, instanced";
  const char* dir = std::getenv("LOOPLINE_SCREENSHOT_DIR");
  const std::filesystem::path path =
      std::filesystem::path(dir && *dir ? dir : testing::TempDir()) / "vein_field.png";
  EXPECT_TRUE(renderer.SaveScreenshot(path.string()));
#if defined(__SANITIZE_ADDRESS__)
  __lsan_enable();
#endif
}

}  // namespace
