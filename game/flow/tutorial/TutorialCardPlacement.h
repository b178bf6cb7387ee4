#pragma once
// Keeps the tutorial's hint cards where they hide nothing the player needs: below the HUD, and
// while the level's countdown pill is shown just below it. On a landscape window the card at the
// top centre may lie over the road or the docked menu, so there it moves into the room they leave
// free: above the road beside the menu, or beside the road, shrunk to fit but never below a
// readable size. The builder hands it the cards; the composition root hands it the pill, the road and the menu.

#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/ui/RectTransform.h"

namespace engine {
class Spline;
}

namespace game {

class TutorialCardPlacement : public engine::Component {
 public:
  static constexpr float kGap = 24.f;         // reference pixels between the pill and a card
  static constexpr float kSideMargin = 24.f;  // reference pixels between a card and the road or a window's side
  static constexpr float kMinScale = 0.6f;    // the smallest a card is shrunk to: its hint still reads at arm's length
  static constexpr float kRoadMargin = 1.f;   // world units around the road's middle line: its half width and a verge

  // Where the cards stand: the top centre; above the road in the span beside the menu; beside the road.
  enum class Spot { Centre, Above, Left, Right };

  std::vector<engine::RectTransform*> cards;  // anchored at the top centre, pivot at their top centre
  float restTop = 0.f;                         // reference pixels from the top edge to a card's top
  engine::RectTransform* keepClear = nullptr;  // the countdown pill
  engine::Spline* road = nullptr;              // the track's spline, kept clear on landscape windows
  engine::RectTransform* menu = nullptr;       // the upgrade menu's panel, kept clear while it is open

  Spot spot() const { return _spot; }
  // The road's rectangle on screen (window pixels) as the main camera sees it; false when it is
  // not in front of the camera.
  bool RoadOnScreen(engine::UiRect& out) const;

 protected:
  void LateUpdate() override;

 private:
  struct Place {
    glm::vec2 offset{0.f};  // reference pixels: x from the top centre, y the card's top below the top edge
    float scale = 1.f;
  };
  // Where the card goes on a landscape window, its top `top` reference pixels below the top edge.
  Place Beside(glm::vec2 window, float factor, float top);

  Spot _spot = Spot::Centre;
};

}  // namespace game
