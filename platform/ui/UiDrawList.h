#pragma once
// What the interface draws this frame, in window pixels with (0, 0) at the top left: coloured or
// sprite quads (with a horizontal or radial fill amount) and text runs, in drawing order. The
// canvas fills it after the frame's updates; the renderer draws it over the 3D scene. Fills run
// from the left (horizontal), from the bottom (vertical) or clockwise from the top (radial).

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {

enum class FillMethod { None, Horizontal, Vertical, Radial360 };
enum class TextAlign { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

struct UiQuad {
  glm::vec2 min{0.f}, max{0.f};  // rectangle in window pixels
  glm::vec4 color{1.f};          // already multiplied by the canvas-group alpha
  std::string sprite;            // empty: a plain colour; else a sprite name (docs/sprites.md)
  FillMethod fill = FillMethod::None;
  float fillAmount = 1.f;
  float cornerRadius = 0.f;      // pixels; rounded panels and buttons
  float rotation = 0.f;          // degrees counter-clockwise on screen, about the quad's centre
};

struct UiText {
  glm::vec2 min{0.f}, max{0.f};  // the box the text is aligned in
  std::string text;              // UTF-8
  float size = 24.f;             // pixel height of a line
  glm::vec4 color{1.f};
  TextAlign align = TextAlign::Center;
};

struct UiDrawItem {
  enum class Kind { Quad, Text } kind = Kind::Quad;
  UiQuad quad;
  UiText text;
};

// The list keeps its slots from frame to frame and fills them again in place, so the strings in
// them keep their capacity: a pass that draws what the last one drew allocates nothing.
struct UiDrawList {
  void Clear() { _count = 0; }
  // The next quad or text run in drawing order, reset to its defaults, for the caller to fill in.
  UiQuad& AddQuad();
  UiText& AddText();
  void Add(const UiQuad& quad) { AddQuad() = quad; }
  void Add(const UiText& text) { AddText() = text; }
  // This frame's items, in drawing order.
  std::span<const UiDrawItem> items() const { return {_slots.data(), _count}; }

 private:
  UiDrawItem& Next(UiDrawItem::Kind kind);

  std::vector<UiDrawItem> _slots;  // the first _count are this frame's; the rest wait for later frames
  std::size_t _count = 0;
};

}  // namespace engine
