#include "game/flow/tutorial/TutorialCardPlacement.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/spline/Spline.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"

namespace game {

namespace {

bool Overlap(const engine::UiRect& a, const engine::UiRect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

}  // namespace

bool TutorialCardPlacement::RoadOnScreen(engine::UiRect& out) const {
  const engine::Camera* camera = engine::Camera::Main(scene());
  if (!camera || !road) return false;
  bool seen = false;
  constexpr glm::vec2 kCorners[] = {{-1.f, -1.f}, {1.f, -1.f}, {-1.f, 1.f}, {1.f, 1.f}};
  for (const engine::SplinePoint& point : road->points())
    for (const glm::vec2 corner : kCorners) {
      const glm::vec3 at = camera->WorldToScreen(point.position + glm::vec3(corner.x, 0.f, corner.y) * kRoadMargin);
      if (at.z <= 0.f) continue;
      const glm::vec2 p(at.x, at.y);
      out = seen ? engine::UiRect{glm::min(out.min, p), glm::max(out.max, p)} : engine::UiRect{p, p};
      seen = true;
    }
  return seen;
}

void TutorialCardPlacement::LateUpdate() {
  const glm::vec2 window = scene().System<engine::UiSystem>().windowSize();
  const auto* canvas = gameObject().GetComponent<engine::Canvas>();
  const float factor = canvas ? canvas->ScaleFactor(window) : 1.f;
  if (factor <= 0.f) return;
  float top = restTop;
  if (keepClear && keepClear->gameObject().activeInHierarchy() && keepClear->laidOut())
    top = std::max(restTop, keepClear->rect().max.y / factor + kGap);
  Place place{{0.f, top}, 1.f};
  _spot = Spot::Centre;
  if (window.x > window.y) place = Beside(window, factor, top);
  for (engine::RectTransform* card : cards) {
    if (!card) continue;
    card->anchoredPosition = {place.offset.x, -place.offset.y};
    if (card->transform().localScale().x != place.scale) card->transform().SetLocalScale(glm::vec3(place.scale));
  }
}

TutorialCardPlacement::Place TutorialCardPlacement::Beside(glm::vec2 window, float factor, float top) {
  const Place centre{{0.f, top}, 1.f};
  if (cards.empty() || !cards.front()) return centre;
  const glm::vec2 size = cards.front()->sizeDelta * factor;  // window pixels at full size
  const float margin = kSideMargin * factor;
  const float y = top * factor;
  engine::UiRect roadRect;
  const bool hasRoad = RoadOnScreen(roadRect);
  if (hasRoad) {
    roadRect.min -= glm::vec2(margin);
    roadRect.max += glm::vec2(margin);
  }
  const bool hasMenu = menu && menu->gameObject().activeInHierarchy() && menu->laidOut();
  const engine::UiRect menuRect = hasMenu ? menu->rect() : engine::UiRect{};

  // The card's rectangle with its left edge at `left`, shrunk by `scale` about its top.
  const auto fits = [&](float left, float scale) {
    const engine::UiRect r{{left, y}, {left + size.x * scale, y + size.y * scale}};
    if (scale < kMinScale || r.min.x < margin - 0.5f || r.max.x > window.x - margin + 0.5f || r.max.y > window.y)
      return false;
    return !(hasRoad && Overlap(r, roadRect)) && !(hasMenu && Overlap(r, menuRect));
  };
  // The free span beside the docked menu, and the largest card that fits between the top and the road.
  const float rightEdge = hasMenu ? menuRect.min.x : window.x;
  const float span = rightEdge - 2.f * margin;
  const float aboveScale = std::min({1.f, span / size.x, hasRoad ? (roadRect.min.y - y) / size.y : 1.f});
  const float leftScale = hasRoad ? std::min(1.f, (roadRect.min.x - margin) / size.x) : 1.f;
  const float rightScale = hasRoad ? std::min(1.f, (rightEdge - margin - roadRect.max.x) / size.x) : 1.f;
  struct Candidate {
    Spot spot;
    float left, scale;
  };
  const Candidate candidates[] = {
      {Spot::Centre, (window.x - size.x) * 0.5f, 1.f},
      {Spot::Above, margin + (span - size.x * aboveScale) * 0.5f, aboveScale},
      {Spot::Left, margin, leftScale},
      {Spot::Right, rightEdge - margin - size.x * rightScale, rightScale},
  };
  // The spot the card stands at keeps it while it still fits, so it does not hop as the camera
  // glides; otherwise the first free spot in that order. With none free it goes over the middle of
  // the span beside the menu at its smallest, where the road is the least of it.
  const Candidate* chosen = nullptr;
  for (const Candidate& c : candidates)
    if (c.spot == _spot && fits(c.left, c.scale)) chosen = &c;
  for (const Candidate& c : candidates)
    if (!chosen && fits(c.left, c.scale)) chosen = &c;
  if (!chosen) {
    _spot = Spot::Above;
    const float scale = std::min(1.f, std::max(kMinScale, aboveScale));
    const float left = margin + (span - size.x * scale) * 0.5f;
    return Place{{(left + size.x * scale * 0.5f - window.x * 0.5f) / factor, top}, scale};
  }
  _spot = chosen->spot;
  return Place{{(chosen->left + size.x * chosen->scale * 0.5f - window.x * 0.5f) / factor, top}, chosen->scale};
}

}  // namespace game
