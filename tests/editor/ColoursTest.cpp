// The colour list of a field picture: each colour once, in the order it first appears column by
// column from the bottom of each column, read from a PNG.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/TempFolder.h"
#include "game/resources/ImageColorAnalizer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/PngWriter.h"

namespace {

TEST(Colours, EachColourOnceInTheOrderOfFirstAppearanceColumnByColumn) {
  engine::Scene scene;
  auto* analizer = scene.CreateObject("analizer")->AddComponent<game::ImageColorAnalizer>();
  const glm::vec4 red{1.f, 0.f, 0.f, 1.f}, green{0.f, 1.f, 0.f, 1.f}, blue{0.f, 0.f, 1.f, 1.f},
      clearRed{1.f, 0.f, 0.f, 0.5f};
  // 3 x 2, rows from the bottom: bottom row green red green, top row blue green clearRed.
  analizer->SetImage(3, 2, {green, red, green, blue, green, clearRed});
  analizer->Analize();
  // Column 0 bottom up: green, blue; column 1: red; column 2: clearRed (alpha makes it another colour).
  EXPECT_EQ(analizer->_colors, (std::vector<glm::vec4>{green, blue, red, clearRed}));
  EXPECT_FALSE(analizer->truncated());
  analizer->Analize();  // a second run starts afresh
  EXPECT_EQ(analizer->_colors.size(), 4u);
}

TEST(Colours, ReadsThePictureFromAPng) {
  TempFolder folder;
  // 2 x 2, file rows top first: white black / black orange.
  const std::vector<std::uint8_t> rgba = {255, 255, 255, 255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 128, 0, 255};
  std::string error;
  ASSERT_TRUE(engine::PngWriter::Write((folder / "field.png").string(), 2, 2, rgba, false, error)) << error;
  engine::Scene scene;
  auto* analizer = scene.CreateObject("analizer")->AddComponent<game::ImageColorAnalizer>();
  ASSERT_TRUE(analizer->LoadImage(folder / "field.png", &error)) << error;
  analizer->Analize();
  // Column 0 from the bottom: black, then white; column 1: orange.
  ASSERT_EQ(analizer->_colors.size(), 3u);
  EXPECT_EQ(analizer->_colors[0], glm::vec4(0.f, 0.f, 0.f, 1.f));
  EXPECT_EQ(analizer->_colors[1], glm::vec4(1.f, 1.f, 1.f, 1.f));
  EXPECT_EQ(analizer->_colors[2], glm::vec4(1.f, 128.f / 255.f, 0.f, 1.f));

  EXPECT_FALSE(analizer->LoadImage(folder / "missing.png", &error));
  EXPECT_EQ(error, (folder / "missing.png").string() + ": cannot be read: No such file or directory");
  analizer->Analize();
  EXPECT_EQ(analizer->_colors.size(), 3u);  // the old picture stays
}

}  // namespace
