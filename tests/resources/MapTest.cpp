// The designers' map providers: ids from line numbers, ids from a picture's colours, and reading
// the picture from a PNG.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "app/TempFolder.h"
#include "game/resources/ResourceMap.h"
#include "game/resources/ResourceMapByImage.h"
#include "game/resources/ResourceMapByNum.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/PngWriter.h"

namespace {

TEST(MapByNum, GroupsLinesIntoLevels) {
  engine::Scene scene;
  auto* map = scene.CreateObject("map")->AddComponent<game::ResourceMapByNum>();
  struct Case {
    int length, line, id;
  };
  for (const Case c : {Case{5, 0, 0}, Case{5, 1, 0}, Case{5, 5, 0}, Case{5, 6, 1}, Case{5, 10, 1}, Case{5, 11, 2},
                       Case{3, 7, 2}, Case{1, 4, 3}, Case{0, 4, 3}}) {
    map->_levelLenght = c.length;
    EXPECT_EQ(map->GetID(c.line), c.id) << "length " << c.length << ", line " << c.line;
  }
  EXPECT_EQ(map->GetID(3, 4), 0);  // no picture behind it
}

TEST(MapBase, AnswersZero) {
  engine::Scene scene;
  auto* map = scene.CreateObject("map")->AddComponent<game::ResourceMap>();
  EXPECT_EQ(map->GetID(7, 7), 0);
  EXPECT_EQ(map->GetID(12), 0);
}

TEST(MapByImage, TheFirstColourWithinTheSmoothnessWins) {
  engine::Scene scene;
  auto* map = scene.CreateObject("map")->AddComponent<game::ResourceMapByImage>();
  map->resourcesColor = {{0.f, 0.f, 0.f, 1.f}, {1.f, 0.f, 0.f, 1.f}, {0.9f, 0.f, 0.f, 1.f}, {0.f, 1.f, 0.f, 1.f}};
  map->SetMap(4, 1,
              {{0.9f, 0.1f, 0.1f, 1.f},    // 0.3 from red, 0.2 from dark red: red comes first
               {0.f, 0.6f, 0.f, 0.f},      // 0.4 from green, alpha not compared
               {0.5f, 0.5f, 0.5f, 1.f},    // nothing within 0.5 but black... 1.5 from it: none, so 0
               {0.8f, 0.f, 0.f, 1.f}});    // 0.2 from red
  EXPECT_EQ(map->GetID(0, 0), 1);
  EXPECT_EQ(map->GetID(1, 0), 3);
  EXPECT_EQ(map->GetID(2, 0), 0);
  EXPECT_EQ(map->GetID(3, 0), 1);
  map->_smoothness = 0.1f;
  EXPECT_EQ(map->GetID(3, 0), 2);  // only dark red is close enough now
  EXPECT_EQ(map->GetID(0, 0), 0);
  EXPECT_EQ(map->GetID(-1, 0), 0);  // outside the picture: transparent black, id 0
  EXPECT_EQ(map->GetID(4, 0), 0);
}

TEST(MapByImage, ReadsAPngWithItsBottomRowAsYZero) {
  TempFolder folder;
  // 2 x 2: the top row red, green; the bottom row blue, white (rows are written top first).
  const std::vector<std::uint8_t> rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
  const std::filesystem::path png = folder / "map.png";
  std::string error;
  ASSERT_TRUE(engine::PngWriter::Write(png.string(), 2, 2, rgba, /*bottomRowFirst=*/false, error)) << error;
  engine::Scene scene;
  auto* map = scene.CreateObject("map")->AddComponent<game::ResourceMapByImage>();
  map->resourcesColor = {{0.f, 0.f, 0.f, 1.f}, {1.f, 0.f, 0.f, 1.f}, {0.f, 1.f, 0.f, 1.f}, {0.f, 0.f, 1.f, 1.f},
                         {1.f, 1.f, 1.f, 1.f}};
  ASSERT_TRUE(map->LoadMap(png, &error)) << error;
  EXPECT_EQ(map->mapWidth(), 2);
  EXPECT_EQ(map->mapHeight(), 2);
  EXPECT_EQ(map->GetID(0, 1), 1);  // red, top left
  EXPECT_EQ(map->GetID(1, 1), 2);
  EXPECT_EQ(map->GetID(0, 0), 3);  // blue, bottom left
  EXPECT_EQ(map->GetID(1, 0), 4);
}

TEST(MapByImage, RefusesWhatIsNotAPngAndKeepsTheOldMap) {
  TempFolder folder;
  engine::Scene scene;
  auto* map = scene.CreateObject("map")->AddComponent<game::ResourceMapByImage>();
  map->SetMap(1, 1, {{1.f, 0.f, 0.f, 1.f}});
  std::ofstream(folder / "notes.png") << "not a picture";
  struct Case {
    std::filesystem::path file;
    std::string error;
  };
  for (const Case& c : {Case{folder / "notes.png", (folder / "notes.png").string() + ": is not a PNG image"},
                        Case{folder / "gone.png", (folder / "gone.png").string() +
                                                      ": cannot be read: No such file or directory"}}) {
    std::string error;
    EXPECT_FALSE(map->LoadMap(c.file, &error));
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(map->mapWidth(), 1);
    EXPECT_EQ(map->Pixel(0, 0), glm::vec4(1.f, 0.f, 0.f, 1.f));
  }
}

}  // namespace
