// The editor scene as the binary builds it, driven through the pointer and the interface the way
// a designer uses it: pick a swatch, paint and drag, clear with the secondary button, save, play.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "app/EditorScene.h"
#include "app/TempFolder.h"
#include "content/AssetsCopy.h"
#include "game/editor/EditorView.h"
#include "game/editor/LevelEditor.h"
#include "game/playfield/Grid.h"
#include "game/playfield/GridSystem.h"
#include "game/resources/EditorSpawner.h"
#include "game/resources/ResourceVein.h"
#include "platform/app/CommandLine.h"
#include "platform/app/DataFolder.h"
#include "platform/app/TextResources.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace {

namespace fs = std::filesystem;
using game::ResourceInfo;

constexpr float kFrame = 1.f / 60.f;

struct Session {
  TempFolder data;
  engine::TextResources resources{content_test::ShippedAssets()};
  engine::DataFolder folder{data.path()};
  engine::Scene scene;
  std::optional<std::string> played;
  game::LevelEditor* editor = nullptr;
  game::EditorView* view = nullptr;

  explicit Session(const std::string& level) {
    scene.Provide<engine::TextResources>(&resources);
    scene.Provide<engine::DataFolder>(&folder);
    engine::Options options;
    options.editor = true;
    options.level = level;
    app::BuildEditorScene(scene, options, [this](const std::string& name) { played = name; });
    editor = scene.FindFirst<game::LevelEditor>();
    view = scene.FindFirst<game::EditorView>();
    Frame();
  }

  // One frame as the engine runs it, in the editor's default window.
  void Frame() {
    engine::UiSystem& ui = scene.System<engine::UiSystem>();
    ui.SetWindowSize(glm::vec2(app::kEditorWidth, app::kEditorHeight));
    ui.HandleInput();
    scene.Update(kFrame);
    ui.BuildDrawList();
    scene.EndFrame();
  }
  void Press(glm::vec2 at) {
    scene.input().SetPointerPosition(at);
    scene.input().SetPointer(true);
    Frame();
  }
  void Release() {
    scene.input().SetPointer(false);
    Frame();
  }
  void Click(glm::vec2 at) {
    Press(at);
    Release();
  }
  void RightClick(glm::vec2 at) {
    scene.input().SetPointerPosition(at);
    scene.input().SetSecondary(true);
    Frame();
    scene.input().SetSecondary(false);
    Frame();
  }
  glm::vec2 Cell(int x, int y) { return view->CellCentre(x, y); }
  glm::vec2 Button(const std::string& name) {
    engine::GameObject* object = scene.FindByName(name);
    EXPECT_NE(object, nullptr) << name;
    return object ? object->GetComponent<engine::RectTransform>()->rect().center() : glm::vec2(0.f);
  }
  game::Grid& grid() { return *editor->gridSystem->grid(); }
};

TEST(EditorSession, EveryCellCentreMapsBackToItsCellAndThePanelToNone) {
  Session s("Fresh");
  for (int x = 0; x < 40; x += 3)
    for (int y = 0; y < 40; y += 3) ASSERT_EQ(s.view->CellAt(s.Cell(x, y)), glm::ivec2(x, y)) << x << ", " << y;
  EXPECT_EQ(s.view->CellAt(glm::vec2(app::kEditorWidth - 10.f, 400.f)), std::nullopt);  // the panel
  EXPECT_EQ(s.view->CellAt(glm::vec2(2.f, 2.f)), std::nullopt);                          // the margin
  // The field keeps off the panel: its right edge lies left of it.
  EXPECT_LT(s.Cell(39, 20).x, app::kEditorWidth - s.view->panelWidth());

  // The cursor square covers the cell under the pointer, and goes over the panel.
  s.scene.input().SetPointerPosition(s.Cell(12, 30));
  s.Frame();
  s.Frame();
  engine::GameObject* cursor = s.scene.FindByName("Cell Cursor");
  ASSERT_NE(cursor, nullptr);
  EXPECT_TRUE(cursor->activeSelf());
  const engine::UiRect rect = cursor->GetComponent<engine::RectTransform>()->rect();
  EXPECT_NEAR(rect.center().x, s.Cell(12, 30).x, 1.f);
  EXPECT_NEAR(rect.center().y, s.Cell(12, 30).y, 1.f);
  EXPECT_NEAR(rect.size().x, s.Cell(13, 30).x - s.Cell(12, 30).x, 1.f);
  s.scene.input().SetPointerPosition(s.Button("Save"));
  s.Frame();
  EXPECT_FALSE(cursor->activeSelf());
}

TEST(EditorSession, PaintDragClearSaveAndPlay) {
  Session s("Fresh");
  // A new layout: every cell template 0 of level 0, laid out outside the track.
  EXPECT_EQ(s.editor->level.layoutWidth(), 40);
  EXPECT_EQ(s.grid().GetValue(0, 0), 0);

  s.Click(s.Button("Swatch L1 #2"));
  EXPECT_EQ(s.editor->brush, ResourceInfo(2, 1));

  // A drag paints every cell it passes.
  s.Press(s.Cell(2, 3));
  s.scene.input().SetPointerPosition(s.Cell(3, 3));
  s.Frame();
  s.scene.input().SetPointerPosition(s.Cell(4, 3));
  s.Frame();
  s.Release();
  for (int x = 2; x <= 4; ++x) {
    EXPECT_EQ(s.editor->level.At(x, 3), ResourceInfo(2, 1)) << x;
    EXPECT_EQ(s.grid().GetValue(x, 3), 2) << x;  // the grid shows ids
    ASSERT_NE(s.grid().GetResource(x, 3), nullptr);
  }
  EXPECT_EQ(s.editor->level.At(5, 3), ResourceInfo(0, 0));

  // The secondary button clears a cell; its vein goes and it is saved as the default.
  s.RightClick(s.Cell(3, 3));
  EXPECT_EQ(s.grid().GetValue(3, 3), game::Grid::kEmpty);
  EXPECT_EQ(s.grid().GetResource(3, 3), nullptr);
  EXPECT_EQ(s.editor->level.At(3, 3), ResourceInfo(0, 0));

  // The start track is never painted, and a press that began on the panel paints nothing.
  const int c = s.grid().centerIndexAdd;
  s.Click(s.Cell(c, c));
  EXPECT_EQ(s.grid().GetValue(c, c), game::Grid::kEmpty);
  EXPECT_NE(s.editor->status.find("start track"), std::string::npos) << s.editor->status;
  s.Press(s.Button("Swatch L0 #0"));
  s.scene.input().SetPointerPosition(s.Cell(10, 1));
  s.Frame();
  s.Release();
  EXPECT_EQ(s.grid().GetValue(10, 1), 0);         // not the brush's id 2
  EXPECT_EQ(s.editor->brush, ResourceInfo(2, 1));  // released off the swatch: no click either

  // Save writes what the field shows.
  s.Click(s.Button("Save"));
  const fs::path file = game::EditorSpawner::LevelFile(s.data.path(), "Fresh");
  ASSERT_TRUE(fs::exists(file)) << s.editor->status;
  std::ifstream in(file);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, s.editor->level.ToJson());

  // Play saves and hands the name on.
  s.Click(s.Button("Play"));
  EXPECT_EQ(s.played, std::optional<std::string>("Fresh"));

  // Clear all leaves no vein on the field.
  s.Click(s.Button("Clear All"));
  EXPECT_TRUE(s.scene.FindAll<game::ResourceVein>().empty());
}

}  // namespace
