#pragma once
// Keeps the follow camera's aim in the middle of the room the interface leaves free: below the
// HUD's counters and, while the upgrade menu is open, above its band (portrait) or left of its
// block (landscape). Each frame it works out that free rectangle from the counters' and the
// panel's laid-out rectangles and hands its centre to CameraFollow::screenCenter, which glides
// there like any other move of the camera.

#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Component.h"

namespace engine {
class RectTransform;
}

namespace game {

class CameraFollow;

class CameraFraming : public engine::Component {
 public:
  static constexpr float kMargin = 8.f;  // window pixels kept clear under the counters

  struct Area {
    glm::vec2 min{0.f}, max{0.f};  // window pixels, (0, 0) top left
    bool Contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  };

  CameraFollow* follow = nullptr;
  std::vector<engine::RectTransform*> counters;  // the HUD's top rows
  engine::RectTransform* menu = nullptr;         // the upgrade menu's panel, when open

  // The free rectangle for a window of `window` pixels as the interface was last laid out.
  Area FreeArea(glm::vec2 window) const;
  Area freeArea() const { return _area; }

 protected:
  void LateUpdate() override;

 private:
  Area _area;
};

}  // namespace game
