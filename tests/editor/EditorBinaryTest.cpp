// The level tools through the real binary: an input script drives the editor (paint, drag, clear,
// save) and the next headless game on that data folder plays the saved layout; a field picture is
// imported into a layout and its colours listed; the number lists; and the refusals.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/EditorScene.h"
#include "app/TempFolder.h"
#include "content/AssetsCopy.h"
#include "game/editor/EditorView.h"
#include "game/resources/LevelData.h"
#include "platform/app/CommandLine.h"
#include "platform/app/DataFolder.h"
#include "platform/app/TextResources.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/PngWriter.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "support/RunCommand.h"

namespace {

namespace fs = std::filesystem;
using test_support::RunResult;

// The command is written for a shell: the assignment before the program's name sets
// LOOPLINE_ASSETS for that one run only, and the single quotes keep a path with spaces in one
// piece. Quoted arguments such as '12 7 300' in the cases below count on the same shell splitting.
RunResult RunBinary(const std::string& arguments) {
  return test_support::RunCommand("LOOPLINE_ASSETS='" + content_test::ShippedAssets().string() + "' " +
                                  std::string(LOOPLINE_BINARY) + " " + arguments);
}

// A file that cannot be opened gives an empty string, not an error. A missing save therefore shows
// up in the caller, as a JSON parse that throws or a comparison that fails.
std::string Read(const fs::path& file) {
  std::ifstream in(file);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Where the editor of a 1280 x 800 window draws cells and buttons: the same scene, built here.
struct Geometry {
  // The order of these members matters: the folder is initialised from the path of the temporary
  // folder above it, and the scene, declared after the objects it is given pointers to, is
  // destroyed before them.
  TempFolder data;
  engine::TextResources resources{content_test::ShippedAssets()};
  engine::DataFolder folder{data.path()};
  engine::Scene scene;
  // Borrowed from the scene and null until the constructor has built it; valid only as long as the
  // scene is.
  game::EditorView* view = nullptr;

  Geometry() {
    // Both services are provided before the editor scene is built, and by address, so they must
    // stay where they are for the scene's lifetime.
    scene.Provide<engine::TextResources>(&resources);
    scene.Provide<engine::DataFolder>(&folder);
    engine::Options options;
    options.editor = true;
    // This name belongs to the object's own temporary folder, so it cannot meet the layouts that
    // the runs save in theirs.
    options.level = "Geometry";
    app::BuildEditorScene(scene, options, nullptr);
    view = scene.FindFirst<game::EditorView>();
    engine::UiSystem& ui = scene.System<engine::UiSystem>();
    // The size has to agree with the --size 1280x800 given to the runs, or the script's clicks
    // would land beside their targets. It is set before the frame and the layout pass so that the
    // positions read afterwards are those of this window.
    ui.SetWindowSize(glm::vec2(app::kEditorWidth, app::kEditorHeight));
    scene.Update(1.f / 60.f);
    ui.Layout();
  }
  // Gives the cell's centre as the two whole numbers that the script's click and move lines take:
  // a centre at 412.6, 300.2 would become "413 300".
  std::string Cell(int x, int y) {
    const glm::vec2 p = view->CellCentre(x, y);
    return fmt::format("{:.0f} {:.0f}", p.x, p.y);
  }
  // The name must be that of an object in the editor scene with a RectTransform; the result is
  // used without a check.
  std::string Button(const std::string& name) {
    const glm::vec2 p = scene.FindByName(name)->GetComponent<engine::RectTransform>()->rect().center();
    return fmt::format("{:.0f} {:.0f}", p.x, p.y);
  }
};

// Two separate processes share one data folder: the first edits and saves, the second plays.
// Geometry only supplies window positions and never touches that folder.
TEST(EditorBinary, AScriptedEditSavesALayoutThatTheNextGamePlays) {
  TempFolder run;
  const fs::path data = run / "data", script = run / "edit.txt";
  Geometry g;
  // A script line is a time in seconds and an action. The stream is a temporary, so the file is
  // closed and complete at the end of this statement, before the run opens it. The move to (30,
  // 36) stands before the hold of the same moment, so that the drag starts on that cell.
  std::ofstream(script) << "# pick ore of level 1, paint two cells, clear one, drag gold of level 3 along a row, save\n"
                        << "0.2 click " << g.Button("Swatch L1 #2") << "\n"
                        << "0.3 click " << g.Cell(2, 3) << "\n"
                        << "0.4 click " << g.Cell(7, 30) << "\n"
                        << "0.5 right-click " << g.Cell(7, 30) << "\n"
                        << "0.6 click " << g.Button("Swatch L3 #3") << "\n"
                        << "0.7 move " << g.Cell(30, 36) << "\n"
                        << "0.7 hold\n"
                        << "0.8 move " << g.Cell(31, 36) << "\n"
                        << "0.9 move " << g.Cell(32, 36) << "\n"
                        << "1.0 release\n"
                        << "1.1 click " << g.Button("Save") << "\n"
                        << "1.3 quit\n";
  const RunResult edit = RunBinary("--editor Scripted --headless --seed 2 --size 1280x800 --data-dir " + data.string() +
                             " --input " + script.string());
  ASSERT_EQ(edit.status, 0) << edit.output;
  const fs::path saved = data / "Resources/Levels/Scripted.txt";
  // Searching with the newline included means that a line with more text behind it does not match.
  // The order of the lines is not checked here.
  for (const std::string& line :
       {std::string("editor: Scripted is a new layout of 40 x 40 cells"), std::string("editor: cell (2, 3) is template 2 (ore) of level 1"),
        std::string("editor: cell (7, 30) cleared"), std::string("editor: cell (31, 36) is template 3 (gold) of level 3"),
        "editor: saved " + saved.string()})
    EXPECT_NE(edit.output.find(line + "\n"), std::string::npos) << line << "\n" << edit.output;

  // The game on that data folder plays it: the save it writes on quitting names every cell's template and level.
  const RunResult play = RunBinary("--headless --level Scripted --seed 2 --fixed-dt 0.05 --frames 120 --data-dir " + data.string());
  ASSERT_EQ(play.status, 0) << play.output;
  EXPECT_NE(play.output.find("level: " + saved.string() + " is the layout the level editor saved in the data folder"),
            std::string::npos)
      << play.output;
  // The game's save is a file called "data" inside the data folder, hence the doubled name.
  const nlohmann::json save = nlohmann::json::parse(Read(data / "data"));
  // The record is indexed by column first, then by row; the pair is template id, then level.
  auto cell = [&](int x, int y) {
    const nlohmann::json& c = save["resourcesLines"][x]["resources"][y];
    return std::pair<int, int>(c["type"].get<int>(), c["level"].get<int>());
  };
  using Cell = std::pair<int, int>;
  EXPECT_EQ(cell(2, 3), Cell(2, 1));
  EXPECT_EQ(cell(7, 30), Cell(0, 0));  // cleared: a layout's default
  // The three cells come from the hold at column 30 and the moves to 31 and 32.
  for (int x = 30; x <= 32; ++x) EXPECT_EQ(cell(x, 36), Cell(3, 3)) << x;
  // The next cell along the drag and the neighbour of the clicked cell stay at the default, so
  // painting does not spill over.
  EXPECT_EQ(cell(33, 36), Cell(0, 0));
  EXPECT_EQ(cell(3, 3), Cell(0, 0));
}

// One process goes from editor to game and back. The script never clicks Save, so the layout file
// that the game reports must come from Play itself.
TEST(EditorBinary, PlayTurnsTheRunIntoTheGameOnTheSavedLayout) {
  TempFolder run;
  const fs::path data = run / "data", script = run / "play.txt";
  Geometry g;
  // Cell (39, 0) is a corner of the 40 x 40 grid, so the last column and the first row are both
  // covered.
  std::ofstream(script) << "0.2 click " << g.Button("Swatch L2 #1") << "\n"
                        << "0.3 click " << g.Cell(39, 0) << "\n"
                        << "0.4 click " << g.Button("Play") << "\n"
                        << "4 pause\n"  // the game saves
                        << "4.1 resume\n"
                        << "5 key escape\n"  // back to the editor on the same layout
                        << "5.5 quit\n";
  const RunResult result = RunBinary("--editor Played --headless --seed 4 --fixed-dt 0.05 --size 1280x800 --data-dir " +
                                     data.string() + " --input " + script.string());
  ASSERT_EQ(result.status, 0) << result.output;
  const fs::path saved = data / "Resources/Levels/Played.txt";
  // Each search below starts where the one before it matched, which checks the order of events:
  // playing, level loaded, back, editing again. The positions are asserted first because a search
  // from npos finds nothing.
  const std::size_t playing = result.output.find("editor: playing Played\n");
  ASSERT_NE(playing, std::string::npos) << result.output;
  EXPECT_NE(result.output.find("level: " + saved.string() + " is the layout the level editor saved in the data folder",
                               playing),
            std::string::npos)
      << result.output;
  const std::size_t back = result.output.find("editor: back to the editor\n", playing);
  ASSERT_NE(back, std::string::npos) << result.output;
  EXPECT_NE(result.output.find("editor: editing " + saved.string() + "\n", back), std::string::npos) << result.output;
  // The game scene ran and saved when paused: the painted corner is in its record.
  const nlohmann::json save = nlohmann::json::parse(Read(data / "data"));
  const nlohmann::json& corner = save["resourcesLines"][39]["resources"][0];
  // Template 1 of level 2, as picked with "Swatch L2 #1".
  EXPECT_EQ(corner["type"], 1);
  EXPECT_EQ(corner["level"], 2);
}

// The picture goes through both tools in turn: the colours that --colors prints are fed back as
// the map for the import, so the printed format must also be a valid map.
TEST(EditorBinary, AFieldPictureBecomesALayoutAndListsItsColours) {
  TempFolder run;
  const fs::path data = run / "data", png = run / "field.png", colours = run / "colours.json";
  // 40 x 40, one pixel a cell, bottom row first: columns of trees, rocks, ore and gold, ten each.
  const std::uint8_t palette[4][3] = {{40, 160, 40}, {128, 128, 128}, {230, 120, 30}, {255, 215, 0}};
  std::vector<std::uint8_t> rgba;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) {
      // The top two rows use the next column group's colour, so a picture read upside down would
      // give a different layout. For x = 35, y = 39 the index is 3 + 1 = 4, which wraps to 0,
      // green; for x = 5, y = 38 it is 1, grey.
      const std::uint8_t* p = palette[(x / 10 + (y >= 38 ? 1 : 0)) % 4];
      rgba.insert(rgba.end(), {p[0], p[1], p[2], 255});
    }
  std::string error;
  ASSERT_TRUE(engine::PngWriter::Write(png.string(), 40, 40, rgba, /*bottomRowFirst=*/true, error)) << error;

  const RunResult listed = RunBinary("--editor --import-image " + png.string() + " --colors");
  ASSERT_EQ(listed.status, 0) << listed.output;
  // Column 0 from the bottom: green, then (rows 38 and 39) grey; columns 10 on add orange and gold.
  const std::string expected = fmt::format("[\n  [{}, {}, {}],\n  [{}, {}, {}],\n  [{}, {}, {}],\n  [{}, {}, {}]\n]\n",
                                           40 / 255.f, 160 / 255.f, 40 / 255.f, 128 / 255.f, 128 / 255.f, 128 / 255.f,
                                           230 / 255.f, 120 / 255.f, 30 / 255.f, 1.f, 215 / 255.f, 0.f);
  // The whole output is compared, so the list must be the only thing printed. Column 10 first
  // shows orange in its top two rows and column 20 gold in the same way, which leaves the colours
  // in palette order. The divisions are done in float, so the expected digits are a float's.
  EXPECT_EQ(listed.output, expected);

  // The list as printed is the colour map: entry i is template id i.
  std::ofstream(colours) << listed.output;
  const RunResult imported =
      RunBinary("--import-image " + png.string() + " --map " + colours.string() + " --level-name Picture --data-dir " + data.string());
  ASSERT_EQ(imported.status, 0) << imported.output;
  const fs::path file = data / "Resources/Levels/Picture.txt";
  EXPECT_EQ(imported.output, "editor: saved " + file.string() + "\n");
  // The file is read back with the game's own layout parser, not compared as text.
  const game::LevelData layout = game::LevelData::Parse(Read(file), file.string());
  ASSERT_EQ(layout.layoutWidth(), 40);
  EXPECT_EQ(layout.levelName, "Picture");
  // The expected id repeats the palette formula, with level 0 throughout: (25, 10) is id 2 and
  // (35, 39) is id 0. The assertion ends the test at the first wrong cell instead of reporting up
  // to 1600 of them.
  for (int x = 0; x < 40; ++x)
    for (int y = 0; y < 40; ++y)
      ASSERT_EQ(layout.At(x, y), game::ResourceInfo((x / 10 + (y >= 38 ? 1 : 0)) % 4, 0)) << x << ", " << y;
}

TEST(EditorBinary, ImportsThatCannotWorkSayWhyAndWriteNothing) {
  TempFolder run;
  const fs::path data = run / "data", small = run / "small.png", colours = run / "colours.json", bad = run / "bad.json";
  std::string error;
  // Opaque white, the one colour in the map below, so that only the size of 20 x 20 can be the
  // reason for the first refusal.
  ASSERT_TRUE(engine::PngWriter::Write(small.string(), 20, 20, std::vector<std::uint8_t>(20 * 20 * 4, 255), false, error));
  std::ofstream(colours) << "[[1, 1, 1]]";
  // The second entry has a component of 2, above the limit of 1. Entries are counted from 0, so
  // the message calls it entry 1.
  std::ofstream(bad) << "[[1, 1, 1], [0.5, 2, 0]]";
  struct Case {
    std::string arguments;
    int status;
    std::string line;
  };
  const std::string map = " --map " + colours.string() + " --data-dir " + data.string();
  // The expected status tells the kinds of refusal apart: 2 for options that are wrong or
  // incomplete in themselves, 1 for a file whose contents or absence stops the import.
  for (const Case& c : {
           Case{"--import-image " + small.string() + map + " --level-name Small", 1,
                small.string() + ": is 20 x 20 pixels, but the grid is 40 x 40 cells (config/playfield.json); the picture "
                                 "needs one pixel a cell; nothing was written"},
           Case{"--import-image " + small.string() + map + " --level-name ../Small", 2,
                "loopline: --level-name '../Small' contains a path separator; give a plain name such as MyLevel; nothing "
                "was written"},
           Case{"--import-image " + small.string() + " --map " + bad.string() + " --level-name Small --data-dir " + data.string(), 1,
                bad.string() + ": entry 1 (the colour of id 1) must be [r, g, b] with components from 0 to 1"},
           Case{"--import-image " + (run / "none.png").string() + map + " --level-name Small", 1,
                (run / "none.png").string() + ": cannot be read: No such file or directory"},
           Case{"--import-image " + small.string(), 2, "loopline: --import-image needs either --colors or --map COLOURS.json"},
           Case{"--import-image " + small.string() + " --map " + colours.string(), 2,
                "loopline: --import-image with --map needs --level-name NAME to save the layout under"},
           Case{"--colors", 2, "loopline: --colors needs --import-image FILE.png"},
       }) {
    SCOPED_TRACE(c.arguments);
    const RunResult result = RunBinary(c.arguments);
    EXPECT_EQ(result.status, c.status) << result.output;
    // An exact match: the reason is the only line printed.
    EXPECT_EQ(result.output, c.line + "\n");
    EXPECT_FALSE(fs::exists(data / "Resources"));
  }
}

TEST(EditorBinary, NumberListsForTheTables) {
  struct Case {
    std::string arguments;
    std::string output;
  };
  // With a text, the modifier multiplies each number once: 12 becomes 24. With --start and
  // --count, each number is the one before times the modifier: 10, 15, 22.5, where the floats and
  // ints lines both show 22. The last case shows that start and modifier default to 1.
  for (const Case& c : {
           Case{"--numbers '12 7 300'", "doubles: [12, 7, 300]\nfloats: [12, 7, 300]\nints: [12, 7, 300]\n"},
           Case{"--numbers ' 12 7 300 ' --modifier 2", "doubles: [24, 14, 600]\nfloats: [24, 14, 600]\nints: [24, 14, 600]\n"},
           Case{"--numbers --start 10 --modifier 1.5 --count 3", "doubles: [10, 15, 22.5]\nfloats: [10, 15, 22]\nints: [10, 15, 22]\n"},
           Case{"--numbers --count 2", "doubles: [1, 1]\nfloats: [1, 1]\nints: [1, 1]\n"},
       }) {
    const RunResult result = RunBinary(c.arguments);
    EXPECT_EQ(result.status, 0) << c.arguments << "\n" << result.output;
    EXPECT_EQ(result.output, c.output) << c.arguments;
  }
}

TEST(EditorBinary, LevelNamesAndChoicesThatCannotWork) {
  TempFolder run;
  const fs::path data = run / "data";
  // No run has created the folder yet, so the test makes it before placing the broken layout.
  fs::create_directories(data / "Resources/Levels");
  std::ofstream(data / "Resources/Levels/Broken.txt") << "{broken";
  struct Case {
    std::string arguments;
    int status;
    std::string line;  // the last line of the output
  };
  const std::string dir = " --headless --frames 1 --data-dir " + data.string();
  // As with the imports, 2 is a command line that cannot be used and 1 a level file that is
  // missing or cannot be read as a layout.
  for (const Case& c : {
           Case{"--editor ../Level1" + dir, 2,
                "loopline: --editor '../Level1' contains a path separator; give a plain name such as MyLevel"},
           Case{"--level 'My Level'" + dir, 2,
                "loopline: --level 'My Level' may hold only ASCII letters, digits, '-' and '_', not ' '"},
           Case{"--level Nowhere" + dir, 1,
                "text resource 'Levels/Nowhere': cannot read " +
                    (content_test::ShippedAssets() / "Resources/Levels/Nowhere.txt").string() +
                    ": No such file or directory; nothing can stand in for it"},
           Case{"--editor Broken" + dir, 1,
                "editor: " + (data / "Resources/Levels/Broken.txt").string() +
                    " cannot be opened; fix or remove the file first, nothing was changed"},
           Case{"--editor A --level B" + dir, 2, "loopline: --level and --editor NAME name the level twice"},
           Case{"--numbers '1 2' --count 3", 2, "loopline: --numbers takes either a text of numbers or --count and --start, not both"},
           Case{"--modifier 2", 2, "loopline: --modifier needs --numbers"},
       }) {
    SCOPED_TRACE(c.arguments);
    const RunResult result = RunBinary(c.arguments);
    EXPECT_EQ(result.status, c.status) << result.output;
    // Needed before the next line, where size() - 1 of an empty output would wrap round to the
    // largest value.
    ASSERT_FALSE(result.output.empty());
    // Drops the final newline, then keeps what follows the last one left: "a\nb\n" becomes "a\nb"
    // and then "b". An output of a single line has no newline left and is kept from position 0.
    std::string last = result.output.substr(0, result.output.size() - 1);
    last = last.substr(last.rfind('\n') == std::string::npos ? 0 : last.rfind('\n') + 1);
    EXPECT_EQ(last, c.line) << result.output;
  }
  // The --editor Broken case above must have left the file as it was.
  EXPECT_EQ(Read(data / "Resources/Levels/Broken.txt"), "{broken");  // never saved over

  // A Level1 saved over the shipped one is the game's first level on that data folder: broken, it
  // stops the start rather than leaving the field empty or playing the shipped one.
  std::ofstream(data / "Resources/Levels/Level1.txt") << "{broken";
  // No --level is given, so the run takes the default first level, Level1.
  const RunResult plain = RunBinary("--headless --frames 1 --data-dir " + data.string());
  EXPECT_EQ(plain.status, 1) << plain.output;
  EXPECT_EQ(plain.output, (data / "Resources/Levels/Level1.txt").string() +
                              ": is not valid JSON (line 1, column 2); nothing can stand in for it\n");
}

}  // namespace
