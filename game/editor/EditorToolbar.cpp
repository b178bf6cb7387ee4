/*
 * Turns taps into LevelEditor calls and copies the editor's state back into text. Build creates
 * the widgets and keeps pointers to the four texts that change; Update rewrites them from the
 * editor each frame. No button changes a caption itself, so the texts also follow changes made
 * elsewhere. The editor pointer is tested at each tap and each frame, so it may be set after
 * Build.
 */
#include "game/editor/EditorToolbar.h"

#include <functional>
#include <string>

#include "game/editor/LevelEditor.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace game {

namespace {
using engine::UiFactory;

constexpr glm::vec4 kTool{0.22f, 0.26f, 0.36f, 1.f};
constexpr glm::vec4 kSave{0.16f, 0.45f, 0.75f, 1.f};
constexpr glm::vec4 kPlay{0.2f, 0.6f, 0.3f, 1.f};
constexpr glm::vec4 kClear{0.62f, 0.25f, 0.22f, 1.f};
constexpr glm::vec4 kMuted{0.78f, 0.82f, 0.9f, 1.f};
}  // namespace

void EditorToolbar::Build(engine::Transform& parent, glm::vec2 topLeft, float width) {
  engine::Scene& s = scene();
  // Returns the caption text rather than the button, because the ids button's caption has to
  // change later.
  auto button = [&](const char* name, const char* caption, glm::vec4 colour, glm::vec2 at, float w,
                    std::function<void()> action) {
    engine::Button* made = UiFactory::CreateButton(s, parent, name, colour);
    made->pressedScale = 0.94f;
    made->gameObject().GetComponent<engine::Image>()->cornerRadius = 12.f;
    UiFactory::RectOf(*made).Place({0.f, 1.f}, at, {w, kButtonHeight});
    engine::Text* text = UiFactory::CreateText(s, made->transform(), "Caption", caption, 24.f);
    UiFactory::RectOf(*text).Stretch();
    // action is copied into the handler, which outlives Build. The test here is what lets the
    // actions below use editor without checking it.
    made->onClick.Subscribe([this, action] {
      if (editor) action();
    });
    return text;
  };
  // A width of 320 gives thirds of 100 and halves of 155, so both rows end at the same right edge.
  const float third = (width - 2.f * kGap) / 3.f, half = (width - kGap) / 2.f;
  float y = topLeft.y;
  button("Clear All", "Clear all", kClear, {topLeft.x, y}, third, [this] { editor->ClearAll(); });
  button("Fit To Grid", "Fit to grid", kTool, {topLeft.x + third + kGap, y}, third, [this] { editor->FitToGrid(); });
  _ids = button("Ids", "Show ids", kTool, {topLeft.x + 2.f * (third + kGap), y}, third,
                [this] { editor->ShowIds(!editor->idsShown()); });
  y -= kButtonHeight + kGap;
  button("Save", "Save", kSave, {topLeft.x, y}, half, [this] { editor->Save(); });
  button("Play", "Play", kPlay, {topLeft.x + half + kGap, y}, half, [this] { editor->Play(); });
  y -= kButtonHeight + 2.f * kGap;

  // y is captured by reference: each call moves it down 30 pixels, so the order of the calls is
  // the order on screen.
  auto line = [&](const char* name, glm::vec4 colour) {
    engine::Text* text = UiFactory::CreateText(s, parent, name, "", kLineSize);
    text->align = engine::TextAlign::Left;
    text->color = colour;
    UiFactory::RectOf(*text).Place({0.f, 1.f}, {topLeft.x, y}, {width, kLineSize + 8.f});
    y -= kLineSize + 10.f;
    return text;
  };
  _brush = line("Brush", glm::vec4(1.f));
  _hover = line("Hover", kMuted);
  _status = line("Status", kMuted);
}

void EditorToolbar::Update() {
  if (!editor) return;
  if (_ids) _ids->text = editor->idsShown() ? "Hide ids" : "Show ids";
  if (_brush) _brush->text = "Brush: " + editor->Describe(editor->brush);
  // hover is empty while the pointer is off the field or over the interface, and the line then
  // shows the mouse help.
  if (_hover) _hover->text = editor->hover.empty() ? "Paint: press or drag; clear: right click" : "Cell " + editor->hover;
  if (_status) _status->text = editor->status;
}

}  // namespace game
