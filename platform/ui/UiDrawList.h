#pragma once
// What the interface draws this frame, in window pixels with (0, 0) at the top left: coloured or
// sprite quads (with a horizontal or radial fill amount) and text runs, in drawing order. The
// canvas fills it after the frame's updates; the renderer draws it over the 3D scene. Fills run
// from the left (horizontal), from the bottom (vertical) or clockwise from the top (radial).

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

struct UiDrawList {
  std::vector<UiDrawItem> items;
  void Clear() { items.clear(); }
  void Add(const UiQuad& quad) {
    UiDrawItem& item = items.emplace_back();
    item.kind = UiDrawItem::Kind::Quad;
    item.quad = quad;
  }
  void Add(const UiText& text) {
    UiDrawItem& item = items.emplace_back();
    item.kind = UiDrawItem::Kind::Text;
    item.text = text;
  }
};

}  // namespace engine
