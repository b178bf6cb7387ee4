#pragma once
// The look shared by the HUD's widgets: dark translucent pills behind counters, white labels with
// a soft shadow, and small icons put together from the renderer's shapes (a wagon, a crate). The
// builders of the counters use it, so every part of the HUD reads as one set.

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {
class Image;
class RectTransform;
class Scene;
class Text;
class Transform;
}  // namespace engine

namespace game {

class HudStyle {
 public:
  static constexpr glm::vec4 kPill{0.07f, 0.09f, 0.16f, 0.62f};     // dark navy, lets the field show through
  static constexpr glm::vec4 kTrack{0.05f, 0.06f, 0.1f, 0.7f};      // behind a bar's fill
  static constexpr glm::vec4 kRim{1.f, 1.f, 1.f, 0.22f};            // a pill's thin light edge
  static constexpr float kRimWidth = 4.f;                           // reference pixels
  static constexpr glm::vec4 kLabel{1.f, 1.f, 1.f, 1.f};
  static constexpr glm::vec4 kWagonBody{0.93f, 0.35f, 0.28f, 1.f};  // the train's red
  static constexpr glm::vec4 kWheel{0.16f, 0.16f, 0.2f, 1.f};
  static constexpr glm::vec4 kCrate{0.80f, 0.55f, 0.28f, 1.f};
  static constexpr glm::vec4 kCrateShade{0.55f, 0.35f, 0.16f, 1.f};

  // A rounded pill (corners half its height) with a thin light rim, letting the pointer through;
  // the caller places it. The returned image is the rim; the pill's face is its first child.
  static engine::Image* Pill(engine::Scene& scene, engine::Transform& parent, const std::string& name,
                             glm::vec2 size, glm::vec4 color = kPill);
  // A white label with its shadow, filling its rectangle from `left` to `right` reference pixels
  // in from the parent's edges.
  static engine::Text* Label(engine::Scene& scene, engine::Transform& parent, const std::string& name,
                             float fontSize, float left, float right, const std::string& text = "");
  // A square icon at the parent's left, `inset` reference pixels in, `size` across.
  static engine::RectTransform* IconSlot(engine::Scene& scene, engine::Transform& parent, const std::string& name,
                                         float size, float inset);
  // A small wagon seen from the side (body, roof strip, two wheels) filling `slot`.
  static void WagonIcon(engine::Scene& scene, engine::Transform& slot);
  // An open crate (the hold) filling `slot`.
  static void CrateIcon(engine::Scene& scene, engine::Transform& slot);
  // An image filling a share of its parent: anchors from `min` to `max` (fractions, y up).
  static engine::Image* Part(engine::Scene& scene, engine::Transform& parent, const std::string& name,
                             glm::vec4 color, const std::string& sprite, glm::vec2 min, glm::vec2 max,
                             float cornerRadius = 0.f);
};

}  // namespace game
