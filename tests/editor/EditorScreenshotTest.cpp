// The editor in a real window (under Xvfb or a desktop): a screenshot of the shipped first level
// open in it, checked where a designer looks: the lawn inside the start track at the field's
// centre, veins of many colours around it, the dark tool panel on the right, and the brush's swatch
// framed in white. Skipped only where there is no display; scripts/test always provides one.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <tuple>

#include <fmt/format.h>

#include "app/EditorScene.h"
#include "app/TempFolder.h"
#include "content/AssetsCopy.h"
#include "game/editor/EditorView.h"
#include "platform/app/CommandLine.h"
#include "platform/app/DataFolder.h"
#include "platform/app/TextResources.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "support/RunCommand.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#include <stb/stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace {

namespace fs = std::filesystem;

struct Rgb {
  int r, g, b;
};

TEST(EditorScreenshot, TheFieldThePanelAndTheBrushAreWhereTheyShouldBe) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  TempFolder run;
  const fs::path shot = run / "editor.png";
  const test_support::RunResult result = test_support::RunCommand(
      // The window system's libraries keep a few allocations to the end, which are no leak of ours.
      "SDL_VIDEODRIVER=x11 ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 LOOPLINE_ASSETS='" + content_test::ShippedAssets().string() + "' " + LOOPLINE_BINARY +
      " --editor --seed 1 --frames 20 --data-dir " + (run / "data").string() + " --screenshot " + shot.string());
  ASSERT_EQ(result.status, 0) << result.output;

  int width = 0, height = 0, channels = 0;
  stbi_uc* pixels = stbi_load(shot.string().c_str(), &width, &height, &channels, 3);
  ASSERT_NE(pixels, nullptr);
  ASSERT_EQ(width, app::kEditorWidth);
  ASSERT_EQ(height, app::kEditorHeight);
  auto at = [&](glm::vec2 p) {
    const stbi_uc* q = pixels + (static_cast<std::size_t>(p.y) * width + static_cast<std::size_t>(p.x)) * 3;
    return Rgb{q[0], q[1], q[2]};
  };

  // Where the same scene puts things in a window of this size.
  TempFolder data;
  engine::TextResources resources(content_test::ShippedAssets());
  engine::DataFolder folder(data.path());
  engine::Scene scene;
  scene.Provide<engine::TextResources>(&resources);
  scene.Provide<engine::DataFolder>(&folder);
  engine::Options options;
  options.editor = true;
  app::BuildEditorScene(scene, options, nullptr);
  scene.System<engine::UiSystem>().SetWindowSize(glm::vec2(width, height));
  scene.Update(1.f / 60.f);
  scene.System<engine::UiSystem>().Layout();
  auto* view = scene.FindFirst<game::EditorView>();

  // The lawn inside the start track, at the centre cell.
  const Rgb lawn = at(view->CellCentre(20, 20));
  EXPECT_GT(lawn.g, lawn.r + 50) << lawn.r << " " << lawn.g << " " << lawn.b;
  // Veins of many kinds and levels outside the track: many colours along the bottom rows.
  std::set<std::tuple<int, int, int>> colours;
  for (int x = 0; x < 40; ++x)
    for (int y = 0; y < 6; ++y) {
      const Rgb c = at(view->CellCentre(x, y));
      colours.insert({c.r / 32, c.g / 32, c.b / 32});
    }
  EXPECT_GE(colours.size(), 8u);
  // The panel: dark blue-grey in its empty bottom right corner.
  const Rgb panel = at(glm::vec2(width - 8, height - 8));
  EXPECT_LT(panel.r, 50);
  EXPECT_LT(panel.g, 55);
  EXPECT_LT(panel.b, 70);
  EXPECT_GT(panel.b, panel.r);
  // The brush (template 0 of level 0 at the start) has a white frame; the next swatch does not.
  for (const auto& [name, framed] : {std::pair<const char*, bool>{"Swatch L0 #0", true}, {"Swatch L0 #1", false}}) {
    const engine::UiRect rect = scene.FindByName(name)->GetComponent<engine::RectTransform>()->rect();
    const Rgb edge = at(glm::vec2(rect.min.x + 1.5f, rect.center().y));
    EXPECT_EQ(edge.r > 220 && edge.g > 220 && edge.b > 220, framed) << name << ": " << edge.r << " " << edge.g << " " << edge.b;
  }
  stbi_image_free(pixels);
}

}  // namespace
