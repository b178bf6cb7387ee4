/*
 * Cuts the parts covered by active interface elements off the window rectangle, then passes the
 * centre of what remains to the follow camera as window fractions. Null or inactive elements take
 * no room.
 */
#include "game/services/CameraFraming.h"

#include <algorithm>

#include "game/services/CameraFollow.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace game {

CameraFraming::Area CameraFraming::FreeArea(glm::vec2 window) const {
  Area area{{0.f, 0.f}, window};
  for (const engine::RectTransform* counter : counters)
    if (counter && counter->gameObject().activeInHierarchy())
      area.min.y = std::max(area.min.y, counter->rect().max.y + kMargin);
  if (menu && menu->gameObject().activeInHierarchy()) {
    const engine::UiRect r = menu->rect();
    // A square window counts as portrait.
    if (window.x > window.y)
      area.max.x = std::min(area.max.x, r.min.x);
    else
      area.max.y = std::min(area.max.y, r.min.y);
  }
  // A window too small for its interface keeps at least its middle.
  if (area.max.y - area.min.y < window.y * 0.25f) area.min.y = std::max(0.f, area.max.y - window.y * 0.25f);
  // The left edge stays and the right one moves out: 400 pixels wide with a menu starting at 50,
  // the area ends at 100.
  if (area.max.x - area.min.x < window.x * 0.25f) area.max.x = std::min(window.x, area.min.x + window.x * 0.25f);
  return area;
}

void CameraFraming::LateUpdate() {
  const glm::vec2 window = scene().System<engine::UiSystem>().windowSize();
  // Skips a window without size, which the division below could not take.
  if (!(window.x > 0.f && window.y > 0.f)) return;
  _area = FreeArea(window);
  if (follow) follow->screenCenter = (_area.min + _area.max) * 0.5f / window;
}

}  // namespace game
