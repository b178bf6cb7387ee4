// Draws the parts into a picture a person can look at (under Xvfb or a desktop): every type's
// variants by visual level, and a row of gold parts with their outline at widths 0, 0.5 and 1. The
// outline must show: the gold parts with a full outline cover clearly more of the picture than the
// same parts without one. Skipped where there is no display; LOOPLINE_SCREENSHOT_DIR keeps the pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb_image.h>

#include "game/collection/GoldCollectable.h"
#include "game/collection/PartTemplates.h"
#include "game/collection/ResourceCollectablesPool.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "support/LookStage.h"

namespace {

std::filesystem::path Assets() {
  const char* root = std::getenv("LOOPLINE_ASSETS");
  return root && *root ? std::filesystem::path(root) : std::filesystem::path(LOOPLINE_ASSET_DIR);
}

std::filesystem::path Pictures() { return test_support::PictureFolder(); }

// Pixels of the picture that differ from its top-left corner (the plain ground) by more than a little.
int Covered(const std::filesystem::path& file) {
  int width = 0, height = 0, channels = 0;
  unsigned char* pixels = stbi_load(file.string().c_str(), &width, &height, &channels, 3);
  if (!pixels) return -1;
  int covered = 0;
  for (int i = 0; i < width * height; ++i) {
    int difference = 0;
    for (int c = 0; c < 3; ++c) difference += std::abs(pixels[i * 3 + c] - pixels[c]);
    if (difference > 24) ++covered;
  }
  stbi_image_free(pixels);
  return covered;
}

TEST(PartsLook, DrawsEveryVariantAndTheGoldOutline) {
  if (const std::string skip = test_support::LookStage::SkipReason(); !skip.empty()) GTEST_SKIP() << skip;
  std::vector<engine::ContentFault> faults;
  const game::PartTemplates looks = game::PartTemplates::Load(Assets() / game::PartTemplates::kFile, &faults);
  ASSERT_TRUE(faults.empty()) << faults.front().line;

  test_support::LookStage look;
  ASSERT_TRUE(look.Open(900, 700, "parts", 40.f)) << look.error();
  engine::Scene& scene = look.scene;
  scene.random().Seed(3);
  auto* pool = scene.CreateObject("Parts")->AddComponent<game::ResourceCollectablesPool>();
  looks.Fill(*pool);
  // Rows: the five types; columns: each level's variants side by side, levels one after another.
  const float spacing = 0.5f;
  for (std::size_t t = 0; t < looks.typeMaterials.size(); ++t) {
    float x = 0.f;
    for (std::size_t level = 0; level < looks.typeMaterials[t].typeMaterials.size(); ++level) {
      const auto& entry = looks.typeMaterials[t].typeMaterials[level];
      for (std::size_t v = 0; v < entry.materials.size(); ++v, x += spacing) {
        game::ResourceCollectable* part = pool->GetItem();
        part->SetType(static_cast<game::ResourceType>(t), static_cast<int>(level), 1.f);
        part->_renderer->SetMaterial(entry.materials[v]);
        part->_renderer->SetMesh(entry.meshes[v]);
        part->transform().SetPosition({x - 1.8f, 0.2f, static_cast<float>(t) * spacing * 1.4f});
      }
      x += spacing * 0.5f;
    }
  }
  look.PlaceCamera({0.2f, 3.2f, -1.9f}, {50.f, 0.f, 0.f}, 55.f);
  EXPECT_TRUE(look.DrawAndSave("parts.png"));
  EXPECT_GT(look.stats().instances, pool->createdCount) << "every variant in view, and the ground";

  // The gold parts alone, near the camera: without, then with, a full outline.
  for (game::ResourceCollectable* part : scene.FindAll<game::ResourceCollectable>()) part->gameObject().SetActive(false);
  auto* goldPool = scene.CreateObject("Gold Parts")->AddComponent<game::ResourceCollectablesPool>();
  looks.Fill(*goldPool, true);
  std::vector<game::GoldCollectable*> gold;
  for (int i = 0; i < 5; ++i) {
    auto* part = static_cast<game::GoldCollectable*>(goldPool->GetItem());
    part->SetType(game::ResourceType::Gold, i % 3, 1.f);
    part->transform().SetPosition({static_cast<float>(i) * 0.6f - 1.2f, 0.25f, 0.f});
    part->_outline.renderer->SetMesh(part->_renderer->mesh());
    gold.push_back(part);
  }
  look.PlaceCamera({0.f, 1.8f, -2.2f}, {38.f, 0.f, 0.f}, 45.f);
  EXPECT_TRUE(look.DrawAndSave("gold_plain.png"));
  for (std::size_t i = 0; i < gold.size(); ++i) {
    gold[i]->_outline.SetEnabled(true);
    gold[i]->_outline.SetWidth(i == 0 ? 0.f : i == 1 ? 0.5f : 1.f);
  }
  EXPECT_TRUE(look.DrawAndSave("gold_outlined.png"));
  const int plain = Covered(Pictures() / "gold_plain.png");
  const int outlined = Covered(Pictures() / "gold_outlined.png");
  ASSERT_GT(plain, 0);
  EXPECT_GT(outlined, plain * 13 / 10) << "the outline shows around the gold parts";
}

}  // namespace
