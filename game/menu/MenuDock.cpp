/*
 * Switches the panel between a bottom band and a two-by-two block by rewriting anchors, sizes and
 * child positions. Capture records where the row's children stand, and LateUpdate then passes the
 * window size to Apply, which computes both layouts from those records rather than from current
 * positions, so repeated switches do not drift. Capture has to run while the children still stand
 * in the portrait row.
 */
#include "game/menu/MenuDock.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace game {

void MenuDock::Capture() {
  _children.clear();
  if (!row) return;
  for (engine::Transform* child : row->transform().children())
    if (auto* rect = child->gameObject().GetComponent<engine::RectTransform>())
      _children.push_back({rect, rect->anchoredPosition});
}

void MenuDock::Apply(glm::vec2 size) {
  if (!panel || !row) return;
  const bool landscape = size.x > size.y;
  // The size counts as well as the shape, because the landscape scale depends on the window's
  // height.
  if (_applied && landscape == _landscape && size == _size) return;
  _applied = true;
  _landscape = landscape;
  _size = size;
  const float step = button.x + gap;
  if (!landscape) {
    panel->anchorMin = {0.f, 0.f};
    panel->anchorMax = {1.f, 0.f};
    panel->pivot = {0.5f, 0.f};
    panel->sizeDelta = {-2.f * kMargin, bandHeight};
    panel->anchoredPosition = {0.f, kMargin};
    row->sizeDelta = {4.f * step + gap, button.y};
    row->transform().SetLocalScale(glm::vec3(1.f));
    for (const Child& c : _children) c.rect->anchoredPosition = c.portrait;
    return;
  }
  // Two by two at the right edge, standing on the bottom margin, shrunk to stay under the top
  // counters on a short window.
  const glm::vec2 block{2.f * step + gap, 2.f * (button.y + gap) + gap};
  const engine::Canvas* canvas = gameObject().GetComponent<engine::Canvas>();
  const float factor = canvas ? canvas->ScaleFactor(size) : 1.f;
  // Window pixels become reference units here; the lower bound on the factor avoids a division by
  // zero. A height of 1080 units leaves 1080 - 24 - 260 = 796, and the default block needs 844, so
  // the scale is about 0.94.
  const float room = size.y / std::max(factor, 1e-3f) - 2.f * kMargin - topReserve;
  const float scale = std::clamp(room / (block.y + 2.f * gap), 0.3f, 1.f);
  panel->anchorMin = panel->anchorMax = {1.f, 0.f};
  panel->pivot = {1.f, 0.f};
  panel->sizeDelta = (block + glm::vec2(2.f * gap)) * scale;
  panel->anchoredPosition = {-kMargin, kMargin};
  row->sizeDelta = block;
  row->transform().SetLocalScale(glm::vec3(scale, scale, 1.f));
  for (const Child& c : _children) {
    // The slot from the portrait row's x, which puts slots 0..3 at (slot − 1.5) × step.
    const int slot = static_cast<int>(std::lround(c.portrait.x / step + 1.5f));
    const int column = slot % 2, line = slot / 2;
    c.rect->anchoredPosition = {(static_cast<float>(column) - 0.5f) * step,
                                (0.5f - static_cast<float>(line)) * (button.y + gap) + c.portrait.y};
  }
}

void MenuDock::LateUpdate() { Apply(scene().System<engine::UiSystem>().windowSize()); }

}  // namespace game
