/*
 * Lays out one button per template and keeps each button's frame image in _swatches beside the
 * ResourceInfo it stands for. A tap only hands that ResourceInfo to the LevelEditor. Update then
 * compares the editor's brush with the stored infos and recolours the frames, so the highlight
 * follows the brush whoever set it.
 */
#include "game/editor/EditorPalette.h"

#include <fmt/format.h>

#include "game/editor/LevelEditor.h"
#include "game/resources/VeinTemplates.h"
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

constexpr glm::vec4 kFrameIdle{0.f, 0.f, 0.f, 0.35f};
constexpr glm::vec4 kFrameBrush{1.f, 1.f, 1.f, 1.f};
constexpr glm::vec4 kLight{1.f, 1.f, 1.f, 1.f};
constexpr glm::vec4 kDark{0.08f, 0.08f, 0.1f, 1.f};
constexpr float kBrightLabel = 0.55f;  // a swatch brighter than this gets a dark label

// Green weighs most: pure green gives 0.7152, above kBrightLabel, and gets a dark label, while
// pure red gives 0.2126 and gets a light one.
float Luminance(glm::vec3 c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }
}  // namespace

// Rows go down as y falls by kRowHeight, so three levels return 192. Swatches are appended, never
// cleared, so call it once.
float EditorPalette::Build(engine::Transform& parent, const VeinTemplates& templates, glm::vec2 topLeft) {
  engine::Scene& s = scene();
  float y = topLeft.y;
  for (int level = 0; level < templates.levelCount(); ++level) {
    engine::Text* label = UiFactory::CreateText(s, parent, fmt::format("Level {}", level), fmt::format("L{}", level), 26.f);
    label->align = engine::TextAlign::Left;
    UiFactory::RectOf(*label).Place({0.f, 1.f}, {topLeft.x, y - 8.f}, {kLevelColumn, kRowHeight - 12.f});
    for (int id = 0; id < templates.templateCount(level); ++id) {
      const VeinTemplate& vein = *templates.Find(level, id);
      // With id 2 the swatch starts 46 + 2 * (78 + 6) = 214 pixels right of topLeft.x.
      const glm::vec2 at{topLeft.x + kLevelColumn + id * (kSwatchWidth + kSwatchGap), y - 4.f};
      engine::Button* button = UiFactory::CreateButton(s, parent, fmt::format("Swatch L{} #{}", level, id), kFrameIdle);
      button->pressedScale = 0.92f;
      auto* frame = button->gameObject().GetComponent<engine::Image>();
      frame->cornerRadius = 10.f;
      UiFactory::RectOf(*button).Place({0.f, 1.f}, at, {kSwatchWidth, kRowHeight - 8.f});
      engine::Image* fill = UiFactory::CreateImage(s, button->transform(), "Colour", glm::vec4(vein.primary, 1.f));
      fill->cornerRadius = 7.f;
      fill->raycastTarget = false;
      engine::RectTransform& fillRect = UiFactory::RectOf(*fill);
      fillRect.Stretch();
      // A stretched rect grows by sizeDelta, so -8 leaves 4 pixels of the frame showing on every
      // side.
      fillRect.sizeDelta = glm::vec2(-2.f * kFrame);
      engine::Text* caption = UiFactory::CreateText(s, button->transform(), "Id", fmt::format("{} {}", id, vein.kind), kLabelSize);
      caption->color = Luminance(vein.primary) > kBrightLabel ? kDark : kLight;
      UiFactory::RectOf(*caption).Stretch();
      const ResourceInfo info(id, level);
      // info is captured by value because it is a local of this loop pass.
      button->onClick.Subscribe([this, info] {
        if (editor) editor->SetBrush(info);
      });
      _swatches.push_back(Swatch{info, frame});
    }
    y -= kRowHeight;
  }
  return topLeft.y - y;
}

void EditorPalette::Update() {
  if (!editor) return;
  for (Swatch& swatch : _swatches) swatch.frame->color = swatch.info == editor->brush ? kFrameBrush : kFrameIdle;
}

}  // namespace game
