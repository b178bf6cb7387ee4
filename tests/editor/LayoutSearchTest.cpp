// Where the game reads a layout: a layout the level editor saved in the data folder before the
// shipped one of the same name, and the record in hand when it already holds a layout.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/TempFolder.h"
#include "content/AssetsCopy.h"
#include "game/resources/EditorSpawner.h"
#include "game/resources/LevelContent.h"
#include "game/resources/LevelData.h"
#include "platform/app/TextResources.h"
#include "platform/core/Log.h"
#include "resources/SpawnerScene.h"

namespace {

namespace fs = std::filesystem;
using game::LevelData;
using game::ResourceInfo;

void WriteLayout(const fs::path& root, const std::string& name, const std::string& text) {
  fs::create_directories(root / "Resources" / "Levels");
  std::ofstream(root / "Resources" / "Levels" / (name + ".txt")) << text;
}

constexpr const char* kOneCell = R"({"version":1,"levelLayout":[[{"ResourceId":%,"level":0}]]})";
std::string OneCell(int id) {
  std::string text = kOneCell;
  text.replace(text.find('%'), 1, std::to_string(id));
  return text;
}

TEST(LayoutSearch, TheDataFoldersLayoutComesBeforeTheShippedOne) {
  TempFolder assets, data;
  WriteLayout(assets.path(), "Both", OneCell(1));
  WriteLayout(assets.path(), "Shipped", OneCell(2));
  WriteLayout(data.path(), "Both", OneCell(3));
  WriteLayout(data.path(), "Saved", OneCell(4));
  const engine::TextResources shipped(assets.path()), saved(data.path());
  struct Case {
    const char* name;
    const engine::TextResources* source;
    int id;
  };
  for (const Case& c : {Case{"Both", &saved, 3}, Case{"Shipped", &shipped, 2}, Case{"Saved", &saved, 4}}) {
    const engine::TextResources& source = LevelData::SourceOf(&saved, shipped, c.name);
    EXPECT_EQ(&source, c.source) << c.name;
    EXPECT_EQ(LevelData::Load(source, c.name).At(0, 0), ResourceInfo(c.id, 0)) << c.name;
  }
  EXPECT_EQ(&LevelData::SourceOf(nullptr, shipped, "Both"), &shipped);  // no data folder: the shipped one
  // A broken saved layout is reported, never skipped for the shipped one.
  WriteLayout(data.path(), "Shipped", "{broken");
  EXPECT_EQ(&LevelData::SourceOf(&saved, shipped, "Shipped"), &saved);
}

TEST(LayoutSearch, TheGamesContentLoadReadsTheSavedLayoutAndSaysSo) {
  TempFolder data;
  const fs::path assets = content_test::ShippedAssets();
  game::LevelContent shipped = game::LevelContent::Load(assets, "Level1");
  ASSERT_TRUE(shipped.usable);
  LevelData edited = shipped.layout;
  edited.levelName = "Level1";
  const ResourceInfo marker(3, 4);  // a gold deposit of level 4 in the corner
  ASSERT_NE(edited.At(0, 0), marker);
  edited.At(0, 0) = marker;
  ASSERT_TRUE(game::EditorSpawner::CreateTextAsset(edited, data.path()));

  engine::LogCapture log;
  std::vector<engine::ContentFault> faults;
  const game::LevelContent played = game::LevelContent::Load(assets, "Level1", &faults, false, data.path());
  EXPECT_TRUE(faults.empty());
  EXPECT_TRUE(played.usable);
  EXPECT_EQ(played.layout.At(0, 0), marker);
  EXPECT_EQ(played.layout.At(1, 0), shipped.layout.At(1, 0));
  EXPECT_TRUE(log.Contains("level: " + (data.path() / "Resources/Levels/Level1.txt").string() +
                           " is the layout the level editor saved in the data folder"));
  // Without the data folder, or with one that has no layout of that name, the shipped one.
  EXPECT_EQ(game::LevelContent::Load(assets, "Level1").layout.At(0, 0), shipped.layout.At(0, 0));
  TempFolder empty;
  EXPECT_EQ(game::LevelContent::Load(assets, "Level1", nullptr, false, empty.path()).layout.At(0, 0),
            shipped.layout.At(0, 0));
}

TEST(LayoutSearch, ReadingWithALayoutInHandKeepsItAndStillWantsTheResource) {
  TempFolder assets, data;
  WriteLayout(assets.path(), "Shipped", OneCell(1));
  WriteLayout(data.path(), "Saved", OneCell(1));
  const engine::TextResources shipped(assets.path()), saved(data.path());
  struct Case {
    const char* name;
    std::string error;  // empty: none
  };
  for (const Case& c : {Case{"Shipped", ""}, Case{"Saved", ""},
                        Case{"Gone", "spawner: text resource 'Levels/Gone' is missing; using the layout in hand"}}) {
    SCOPED_TRACE(c.name);
    resources_test::SpawnerScene s;
    s.spawner->textResources = &shipped;
    s.spawner->savedResources = &saved;
    s.spawner->levelData.assetName = c.name;
    s.spawner->levelData.At(7, 9) = ResourceInfo(1, 2);  // the record in hand, 40 x 40
    engine::LogCapture log;
    LevelData& read = s.spawner->ReadSavedSO();
    EXPECT_EQ(&read, &s.spawner->levelData);
    EXPECT_EQ(read.layoutWidth(), 40);  // not the one-cell text
    EXPECT_EQ(read.At(7, 9), ResourceInfo(1, 2));
    EXPECT_EQ(log.errors(), c.error.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.error});
  }
  // A record without a layout reads the text: the data folder's first.
  WriteLayout(data.path(), "Shipped", OneCell(3));
  resources_test::SpawnerScene s;
  s.spawner->textResources = &shipped;
  s.spawner->savedResources = &saved;
  s.spawner->levelData = LevelData();
  s.spawner->levelData.assetName = "Shipped";
  EXPECT_EQ(s.spawner->ReadSavedSO().At(0, 0), ResourceInfo(3, 0));
}

}  // namespace
