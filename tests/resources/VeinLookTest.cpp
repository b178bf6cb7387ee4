// Draws every shipped vein template at every stage into a screenshot (under Xvfb or a desktop), so
// the models can be looked at and their cost checked: one shared mesh per (level, id, stage),
// drawn instanced. Skipped where there is no display. LOOPLINE_SCREENSHOT_DIR keeps the picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "support/LookStage.h"
#include "game/resources/ResourceVein.h"
#include "game/resources/VeinTemplates.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"

namespace {

std::filesystem::path Assets() {
  const char* root = std::getenv("LOOPLINE_ASSETS");
  return root && *root ? std::filesystem::path(root) : std::filesystem::path(LOOPLINE_ASSET_DIR);
}

TEST(VeinLook, DrawsEveryTemplateAtEveryStage) {
  if (const std::string skip = test_support::LookStage::SkipReason(); !skip.empty()) GTEST_SKIP() << skip;
  std::vector<engine::ContentFault> faults;
  const game::VeinTemplates templates =
      game::VeinTemplates::Load(Assets() / game::VeinTemplates::kFile, &faults);
  ASSERT_TRUE(faults.empty()) << faults.front().line;

  test_support::LookStage look;
  ASSERT_TRUE(look.Open(1200, 900, "veins", 60.f)) << look.error();
  look.PlaceCamera({7.5f, 15.f, -10.f}, {48.f, 0.f, 0.f}, 40.f);
  engine::Scene& scene = look.scene;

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
  EXPECT_TRUE(look.DrawAndSave("veins.png"));
  const engine::Renderer::Stats stats = look.stats();
  EXPECT_GE(stats.instances + stats.culled, veins);
  // Every vein here has a mesh of its own (level, id, stage), so the main pass draws each once;
  // a field of copies of the same templates costs no more draws than this.
  EXPECT_LE(stats.drawCalls - stats.shadowDrawCalls, veins + 2);
  EXPECT_LT(stats.triangles / std::max(1, stats.instances), 100) << "veins stay low-poly";
}

// A full 60 x 60 field around a track of extents 5, as the spawner lays it out: trees and rocks
// near the track, ore further out, gold in the outer rings. 3 600 veins draw in a few dozen calls.
TEST(VeinLook, AFullFieldDrawsInstanced) {
  if (const std::string skip = test_support::LookStage::SkipReason(); !skip.empty()) GTEST_SKIP() << skip;
  const game::VeinTemplates templates = game::VeinTemplates::Load(Assets() / game::VeinTemplates::kFile);
  ASSERT_GT(templates.levelCount(), 0);
  test_support::LookStage look;
  ASSERT_TRUE(look.Open(540, 960, "field", 80.f)) << look.error();
  look.PlaceCamera({0.f, 26.f, -17.f}, {55.f, 0.f, 0.f}, look.camera->fieldOfView);
  look.ground->SetVector("_Lawn", glm::vec4(-5.f, 5.f, -5.f, 5.f));
  engine::Scene& scene = look.scene;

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
  EXPECT_TRUE(look.DrawAndSave("vein_field.png"));
  const engine::Renderer::Stats stats = look.stats();
  std::printf("field: %d veins, %d drawn, %d culled, %d draw calls (%d shadow), %lld triangles\n", veins,
              stats.instances, stats.culled, stats.drawCalls, stats.shadowDrawCalls,
              static_cast<long long>(stats.triangles));
  EXPECT_GT(veins, 3400);
  EXPECT_EQ(stats.instances + stats.culled, veins + 1);
  EXPECT_LT(stats.drawCalls - stats.shadowDrawCalls, 40) << "one draw per template in view, instanced";
}

}  // namespace
