// Draws every wagon level with each of the four tools into screenshots (under Xvfb or a desktop), so
// the models can be looked at from the game camera's height and their cost checked. Skipped where
// there is no display. LOOPLINE_SCREENSHOT_DIR keeps the pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "support/LookStage.h"
#include "game/train/WagonInfo.h"
#include "game/train/WagonModels.h"
#include "game/train/WagonVisual.h"
#include "game/train/WagonsConfig.h"
#include "game/train/Weapon.h"
#include "game/train/WeaponDurabilityBar.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"

namespace {

std::filesystem::path Assets() {
  const char* root = std::getenv("LOOPLINE_ASSETS");
  return root && *root ? std::filesystem::path(root) : std::filesystem::path(LOOPLINE_ASSET_DIR);
}

struct View {
  const char* file;
  glm::vec3 position;
  glm::vec3 euler;
  float fieldOfView;
};

TEST(WagonVisualLook, DrawsEveryLevelWithEveryTool) {
  if (const std::string skip = test_support::LookStage::SkipReason(); !skip.empty()) GTEST_SKIP() << skip;
  std::vector<engine::ContentFault> faults;
  const game::WagonsConfig config = game::WagonsConfig::Load(Assets() / game::WagonsConfig::kFile, &faults);
  ASSERT_TRUE(faults.empty()) << faults.front().line;

  test_support::LookStage look;
  ASSERT_TRUE(look.Open(1200, 800, "wagons", 80.f)) << look.error();
  engine::Scene& scene = look.scene;

  // Columns: level 1 (left) to maxLevel; rows: the four tools, the hammer nearest. Each wagon runs
  // along X, as on the bottom side of the track, with its tool turned a little and its bar part worn.
  int wagons = 0;
  for (int t = 0; t < game::WagonModels::kToolCount; ++t)
    for (int level = 1; level <= config.maxLevel; ++level) {
      engine::GameObject* wagon = scene.CreateObject("Wagon");
      wagon->transform().SetPosition({static_cast<float>(level - 1) * 2.f, 0.f, static_cast<float>(t) * 2.4f});
      wagon->transform().SetEulerAngles({0.f, 90.f, 0.f});
      game::WagonModels::Looks looks = game::WagonModels::Build(*wagon, static_cast<game::WagonModels::Tool>(t), config);
      looks.wagonVisual->SetLevelColor(level - 1);
      looks.weapon->visual = looks.wagonVisual->wagonInfo->WeaponVisual;
      looks.weapon->visual->SetLocalEulerAngles({0.f, 25.f * static_cast<float>(level), 0.f});
      looks.durabilityBar->SetProgress(1.f - static_cast<float>(level - 1) / static_cast<float>(config.maxLevel));
      ++wagons;
    }
  const View views[] = {
      // About the game camera's height and angle over the whole table.
      {"wagons.png", {11.f, 19.f, -10.f}, {55.f, 0.f, 0.f}, 45.f},
      // A close look at the hammer row, levels 4 to 9 (the last colours and the first special models).
      {"wagons_close.png", {11.f, 4.5f, -4.f}, {38.f, 0.f, 0.f}, 40.f},
  };
  for (const View& view : views) {
    look.PlaceCamera(view.position, view.euler, view.fieldOfView);
    EXPECT_TRUE(look.DrawAndSave(view.file));
    const engine::Renderer::Stats stats = look.stats();
    std::printf("%s: %d wagons, %d instances, %d draw calls (%d shadow), %lld triangles\n", view.file, wagons,
                stats.instances, stats.drawCalls, stats.shadowDrawCalls, static_cast<long long>(stats.triangles));
    if (view.file == views[0].file) {
      // Shared meshes and materials: the whole table draws in a few dozen instanced calls.
      EXPECT_LT(stats.drawCalls - stats.shadowDrawCalls, 120);
      EXPECT_LT(stats.triangles / std::max(1, wagons), 3000) << "wagons stay low-poly";
    }
  }
}

}  // namespace
