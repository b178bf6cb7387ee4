#pragma once
// Lays UTF-8 text out as glyph quads from a GlyphAtlas: lines broken at '\n', each line aligned in
// a box by a TextAlign, in pixels with y down. Used for interface text (window pixels) and world
// labels (pixels then scaled into the world). CPU only; the renderer turns the quads into vertices.

#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/ui/UiDrawList.h"

namespace engine {

class GlyphAtlas;

struct GlyphQuad {
  glm::vec2 min{0.f}, max{0.f};      // pixels, y down
  glm::vec2 uvMin{0.f}, uvMax{0.f};  // in the atlas page
};

class TextLayout {
 public:
  // Appends the quads of `text` at pixel height `size` aligned in [boxMin, boxMax]; returns the
  // size of the laid-out block. A box of zero size aligns around its corner point.
  static glm::vec2 Layout(GlyphAtlas& atlas, std::string_view text, float size, glm::vec2 boxMin, glm::vec2 boxMax,
                          TextAlign align, std::vector<GlyphQuad>& out);
};

}  // namespace engine
