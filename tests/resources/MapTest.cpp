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

// The signature and header chunk of a PNG of `width` x `height` RGBA pixels, and nothing after it.
std::string PngHeaderOnly(std::uint32_t width, std::uint32_t height) {
  std::string bytes("\x89PNG\r\n\x1a\n", 8);
  auto u32 = [&](std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<char>((v >> shift) & 0xFF));
  };
  u32(13);
  bytes += "IHDR";
  u32(width);
  u32(height);
  bytes += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, no interlace
  u32(0);                                              // the CRC, which the decoder does not check
  return bytes;
}

TEST(MapByImage, RefusesWhatIsNotAPngAndKeepsTheOldMap) {
  TempFolder folder;
  engine::Scene scene;
  auto* map = scene.CreateObject("map")->AddComponent<game::ResourceMapByImage>();
  map->SetMap(1, 1, {{1.f, 0.f, 0.f, 1.f}});
  struct Case {
    const char* name;
    std::string bytes;  // written to the file <name>; none for a file that is not there
    std::string error;  // after "<file>: "
  };
  const Case cases[] = {
      {"notes.png", "not a picture", "is not a PNG image"},
      {"gone.png", "", "cannot be read: No such file or directory"},
      {"huge.png", PngHeaderOnly(30000, 30000), "is too large: at most 4096 pixels a side, not 30000 x 30000"},
      {"wide.png", PngHeaderOnly(4097, 1), "is too large: at most 4096 pixels a side, not 4097 x 1"},
      {"tall.png", PngHeaderOnly(1, 4294967295u), "is too large: at most 4096 pixels a side, not 1 x 4294967295"},
      {"empty.png", PngHeaderOnly(0, 10), "has no pixels (0 x 10)"},
      {"cut.png", PngHeaderOnly(2, 2), "cannot be decoded: "},  // the decoder's own reason follows
      {"caf\xC3\xA9.png", "\x1b[2J", "is not a PNG image"},      // the name shown as text
  };
  for (const Case& c : cases) {
    const std::filesystem::path file = folder / c.name;
    if (!c.bytes.empty()) std::ofstream(file, std::ios::binary) << c.bytes;
    std::string error;
    EXPECT_FALSE(map->LoadMap(file, &error)) << c.name;
    const std::string expected = file.string() + ": " + c.error;
    EXPECT_EQ(error.substr(0, expected.size()), expected) << c.name;
    if (c.error.back() != ' ') {
      EXPECT_EQ(error, expected) << c.name;
    }
    EXPECT_EQ(map->mapWidth(), 1);
    EXPECT_EQ(map->Pixel(0, 0), glm::vec4(1.f, 0.f, 0.f, 1.f));
  }
}

}  // namespace
