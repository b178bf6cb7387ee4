// The level editor's spawner: fitting a layout to the grid (as is, enlarged, centred, a layout
// that is not square), laying it out as veins, painting and clearing cells, and saving under a
// checked name into the data folder only.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/TempFolder.h"
#include "game/playfield/Grid.h"
#include "game/resources/EditorSpawner.h"
#include "game/resources/LevelData.h"
#include "platform/core/Log.h"
#include "resources/SpawnerScene.h"

namespace {

namespace fs = std::filesystem;
using game::EditorSpawner;
using game::LevelData;
using game::ResourceInfo;

// The shared spawner scene with an editor spawner beside it, saving into a folder of its own.
struct EditorScene : resources_test::SpawnerScene {
  TempFolder data;
  EditorSpawner* editor = nullptr;

  explicit EditorScene(int grid = 40) : SpawnerScene(grid) {
    editor = scene.CreateObject("EditorSpawner")->AddComponent<EditorSpawner>();
    editor->gridSystem = playfield.gridSystem;
    editor->track = playfield.track;
    editor->_spawner = spawner;
    editor->spawner = spawner;
    editor->dataFolder = data.path();
  }
  int VeinCount() { return static_cast<int>(scene.FindAll<game::ResourceVein>().size()); }
};

// A layout whose cell (x, y) holds id (x + y) % 2 at level (x * 7 + y) % 3: every cell tells where it came from.
LevelData Pattern(int width, int height, const std::string& name = "Pattern") {
  LevelData data;
  data.levelName = name;
  data.Resize(width, height);
  for (int x = 0; x < width; ++x)
    for (int y = 0; y < height; ++y) data.At(x, y) = ResourceInfo((x + y) % 2, (x * 7 + y) % 3);
  return data;
}
ResourceInfo PatternAt(int x, int y) { return ResourceInfo((x + y) % 2, (x * 7 + y) % 3); }

std::vector<std::string> FilesBelow(const fs::path& folder) {
  std::vector<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) files.push_back(entry.path().lexically_relative(folder));
  return files;
}

TEST(EditorFit, ALayoutOfTheGridsSizeIsUsedAsItIsWithNoLine) {
  EditorScene s;
  LevelData data = Pattern(40, 40);
  engine::LogCapture log;
  s.editor->CheckIfMapFitts(data);
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(data.layoutWidth(), 40);
  for (int x = 0; x < 40; ++x)
    for (int y = 0; y < 40; ++y) ASSERT_EQ(data.At(x, y), PatternAt(x, y)) << x << ", " << y;
  EXPECT_TRUE(FilesBelow(s.data.path()).empty());  // nothing to save
}

TEST(EditorFit, SmallerLayoutsAreCentredAndSaved) {
  struct Case {
    int grid, width, height;
    int dx, dy;  // where old cell (0, 0) lands
  };
  for (const Case c : {Case{40, 39, 39, 0, 0},    // one narrower: d = 0, the new last column and row are defaults
                       Case{30, 20, 20, 5, 5},    // at offsets 5 to 24
                       Case{30, 30, 20, 0, 5},    // wide enough, too short: centred along y only
                       Case{30, 20, 36, 5, 0}})   // not square, taller than the grid: the rows the game reads
  {
    SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height << " on " << c.grid);
    EditorScene s(c.grid);
    LevelData data = Pattern(c.width, c.height);
    engine::LogCapture log;
    s.editor->CheckIfMapFitts(data);
    ASSERT_FALSE(log.lines().empty());
    EXPECT_EQ(log.lines().front(), "Resize");
    ASSERT_EQ(data.layoutWidth(), c.grid);
    ASSERT_EQ(data.layoutHeight(), c.grid);
    for (int x = 0; x < c.grid; ++x)
      for (int y = 0; y < c.grid; ++y) {
        const int ox = x - c.dx, oy = y - c.dy;
        const bool old = ox >= 0 && oy >= 0 && ox < c.width && oy < c.height;
        ASSERT_EQ(data.At(x, y), old ? PatternAt(ox, oy) : ResourceInfo(0, 0)) << x << ", " << y;
      }
    // The fitted layout is saved at once, and the grid starts afresh.
    EXPECT_TRUE(log.Contains("grid"));
    const fs::path file = EditorSpawner::LevelFile(s.data.path(), "Pattern");
    ASSERT_TRUE(fs::exists(file));
    std::ifstream in(file);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const LevelData read = LevelData::Parse(text, file.string());
    ASSERT_TRUE(read.hasLayout());
    EXPECT_EQ(read.ToJson(), data.ToJson());
  }
}

TEST(EditorLayout, GenerateLevelPlacesAVeinOutsideTheTrackWithTheGridShowingIds) {
  EditorScene s(20);
  LevelData data = Pattern(20, 20);
  s.editor->GenerateLevel(data);
  const int c = s.c();
  int veins = 0;
  for (int x = 0; x < 20; ++x)
    for (int y = 0; y < 20; ++y) {
      const bool track = x >= c - 5 && x <= c + 5 && y >= c - 5 && y <= c + 5;
      game::ResourceVein* vein = s.editor->VeinAt(x, y);
      ASSERT_EQ(vein != nullptr, !track) << x << ", " << y;
      ASSERT_EQ(s.grid().GetValue(x, y), track ? game::Grid::kEmpty : PatternAt(x, y).ResourceId) << x << ", " << y;
      if (!vein) continue;
      ++veins;
      EXPECT_EQ(s.CellOf(vein), glm::ivec2(x, y));
      // Template 1 of the test scene is the gold deposit; its height grows by 0.2 a level.
      EXPECT_EQ(vein->gameObject().name(), PatternAt(x, y).ResourceId == 1 ? resources_test::kGold : resources_test::kTree);
      EXPECT_FLOAT_EQ(vein->visual()->localScale().y, 1.f + 0.2f * PatternAt(x, y).level);
    }
  EXPECT_EQ(veins, 20 * 20 - 11 * 11);
  EXPECT_EQ(s.VeinCount(), veins);
}

TEST(EditorLayout, SpawnOnReplacesClearCellEmptiesAndClearTakesEverything) {
  EditorScene s(20);
  LevelData data = Pattern(20, 20);
  s.editor->GenerateLevel(data);
  const int before = s.VeinCount();

  // Replacing: still one vein in the cell, of the new template and level.
  game::ResourceVein* old = s.editor->VeinAt(1, 2);
  ASSERT_TRUE(s.editor->SpawnOn(1, 2, ResourceInfo(1, 2)));
  game::ResourceVein* placed = s.editor->VeinAt(1, 2);
  ASSERT_NE(placed, nullptr);
  EXPECT_NE(placed, old);
  EXPECT_EQ(placed->gameObject().name(), resources_test::kGold);
  EXPECT_FLOAT_EQ(placed->visual()->localScale().y, 1.4f);
  EXPECT_EQ(s.grid().GetValue(1, 2), 1);
  EXPECT_EQ(s.VeinCount(), before);

  // Refused without a change: outside the grid, or a template the content lacks.
  EXPECT_FALSE(s.editor->SpawnOn(20, 2, ResourceInfo(0, 0)));
  {
    engine::LogCapture log;
    EXPECT_FALSE(s.editor->SpawnOn(3, 3, ResourceInfo(5, 0)));
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_EQ(log.errors()[0], "editor: cell (3, 3) names template 5 of level 0, which does not exist; it stays empty");
  }

  s.editor->ClearCell(1, 2);
  EXPECT_EQ(s.editor->VeinAt(1, 2), nullptr);
  EXPECT_EQ(s.grid().GetValue(1, 2), game::Grid::kEmpty);
  s.editor->ClearCell(1, 2);  // twice is harmless
  s.editor->ClearCell(-1, 40);
  EXPECT_EQ(s.VeinCount(), before - 2);  // (3, 3) was emptied by the refused SpawnOn, which clears first

  // A vein the grid no longer knows of (a grid made anew under it) goes too.
  s.playfield.gridSystem->Init();
  ASSERT_TRUE(s.editor->SpawnOn(0, 0, ResourceInfo(0, 1)));
  s.editor->Clear();
  EXPECT_EQ(s.VeinCount(), 0);
  EXPECT_EQ(s.grid().GetValue(0, 0), game::Grid::kEmpty);
  EXPECT_EQ(s.editor->VeinAt(0, 0), nullptr);
}

TEST(EditorSave, WritesTheLayoutBelowTheDataFolderAtomically) {
  TempFolder data;
  LevelData level = Pattern(3, 2, "My_Level-2");
  std::string error;
  engine::LogCapture log;
  ASSERT_TRUE(EditorSpawner::CreateTextAsset(level, data.path(), &error)) << error;
  const fs::path file = data.path() / "Resources" / "Levels" / "My_Level-2.txt";
  EXPECT_EQ(FilesBelow(data.path()), (std::vector<std::string>{"Resources", "Resources/Levels", "Resources/Levels/My_Level-2.txt"}));
  EXPECT_TRUE(log.Contains("editor: saved " + file.string()));
  std::ifstream in(file);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, level.ToJson());
  // Saving again replaces the file and leaves no temporary beside it.
  level.At(2, 1) = ResourceInfo(3, 4);
  ASSERT_TRUE(EditorSpawner::CreateTextAsset(level, data.path(), &error)) << error;
  EXPECT_EQ(FilesBelow(data.path()).size(), 3u);
  const LevelData read = LevelData::Parse(level.ToJson(), file.string());
  EXPECT_EQ(read.At(2, 1), ResourceInfo(3, 4));
}

TEST(EditorSave, RefusesEveryNameThatIsNotAPlainFileNameAndWritesNothing) {
  struct Case {
    std::string name;
    std::string problem;
  };
  const std::string plain = "; give a plain name such as MyLevel";
  for (const Case& c : {Case{"", "is empty"},
                        Case{"/etc/passwd", "is an absolute path" + plain},
                        Case{"\\\\server\\share", "is an absolute path" + plain},
                        Case{"C:level", "is an absolute path" + plain},
                        Case{"../Level1", "contains a path separator" + plain},
                        Case{"Levels/Level1", "contains a path separator" + plain},
                        Case{"a\\b", "contains a path separator" + plain},
                        Case{"..", "contains \"..\"" + plain},
                        Case{"x..y", "contains \"..\"" + plain},
                        Case{"My Level", "may hold only ASCII letters, digits, '-' and '_', not ' '"},
                        Case{"level.txt", "may hold only ASCII letters, digits, '-' and '_', not '.'"},
                        Case{"niveau\xC3\xA9", "may hold only ASCII letters, digits, '-' and '_', not '\xC3\xA9'"},
                        Case{"\xE6\x97\xA5\xE6\x9C\xAC", "may hold only ASCII letters, digits, '-' and '_', not '\xE6\x97\xA5'"},
                        Case{"cut\xC3", "may hold only ASCII letters, digits, '-' and '_', not '\\xc3'"},
                        Case{"stray\x80x", "may hold only ASCII letters, digits, '-' and '_', not '\\x80'"},
                        Case{"line\nbreak", "may hold only ASCII letters, digits, '-' and '_', not '\\n'"},
                        Case{std::string(101, 'a'), "is longer than 100 characters"}}) {
    SCOPED_TRACE(c.name);
    TempFolder data;
    LevelData level = Pattern(2, 2, c.name);
    std::string error;
    engine::LogCapture log;
    EXPECT_FALSE(EditorSpawner::CreateTextAsset(level, data.path(), &error));
    EXPECT_EQ(EditorSpawner::LevelNameProblem(c.name), c.problem);
    EXPECT_NE(error.find(c.problem + "; nothing was written"), std::string::npos) << error;
    EXPECT_EQ(log.errors(), std::vector<std::string>{error});
    EXPECT_TRUE(FilesBelow(data.path()).empty());
  }
  for (const char* good : {"Level1", "a", "My_Level-2", "X9"}) EXPECT_EQ(EditorSpawner::LevelNameProblem(good), "") << good;
}

TEST(EditorSave, ALevelsFolderThatLeadsOutOfTheDataFolderIsRefused) {
  TempFolder data, elsewhere;
  fs::create_directories(data.path() / "Resources");
  fs::create_directory_symlink(elsewhere.path(), data.path() / "Resources" / "Levels");
  std::string error;
  EXPECT_FALSE(EditorSpawner::CreateTextAsset(Pattern(2, 2, "Level1"), data.path(), &error));
  EXPECT_EQ(error, "editor: " + (data.path() / "Resources" / "Levels").string() +
                       " leads outside the data folder; nothing was written");
  EXPECT_TRUE(FilesBelow(elsewhere.path()).empty());
}

}  // namespace
