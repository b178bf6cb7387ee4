/*
 * Places the glyphs of a text as rectangles with atlas coordinates. Vertical alignment is settled
 * once for the whole block, then each line is measured and aligned across on its own. Metrics come
 * from the font at the requested size, while glyph bitmaps come from the atlas at a page size and
 * are scaled to match.
 */
#include "platform/render/TextLayout.h"

#include <cmath>

#include "platform/text/Font.h"
#include "platform/text/GlyphAtlas.h"
#include "platform/text/Utf8.h"

namespace engine {

namespace {

// 0 for start, 0.5 for centre, 1 for end, along x and y.
glm::vec2 AlignFactors(TextAlign align) {
  switch (align) {
    case TextAlign::TopLeft: return {0.f, 0.f};
    case TextAlign::Top: return {0.5f, 0.f};
    case TextAlign::TopRight: return {1.f, 0.f};
    case TextAlign::Left: return {0.f, 0.5f};
    case TextAlign::Center: return {0.5f, 0.5f};
    case TextAlign::Right: return {1.f, 0.5f};
    case TextAlign::BottomLeft: return {0.f, 1.f};
    case TextAlign::Bottom: return {0.5f, 1.f};
    case TextAlign::BottomRight: return {1.f, 1.f};
  }
  return {0.5f, 0.5f};
}

}  // namespace

glm::vec2 TextLayout::Layout(GlyphAtlas& atlas, std::string_view text, float size, glm::vec2 boxMin,
                             glm::vec2 boxMax, TextAlign align, std::vector<GlyphQuad>& out) {
  const Font& font = atlas.font();
  const int pixelSize = GlyphAtlas::PixelSizeFor(size);
  const float scale = size / static_cast<float>(pixelSize);  // >1 only for labels above the largest page size
  const float lineHeight = font.LineHeight(size);
  const float ascent = font.Ascent(size);
  const int lines = font.LineCount(text);
  // With ascent 16, descent -4 and line height 24, three lines come to 16 + 4 + 48 = 68.
  const float blockHeight = font.Ascent(size) - font.Descent(size) + lineHeight * static_cast<float>(lines - 1);
  const glm::vec2 factors = AlignFactors(align);
  float blockWidth = 0.f;

  // A block taller than the box makes the slack negative, so a centred one sticks out equally
  // above and below.
  float top = boxMin.y + (boxMax.y - boxMin.y - blockHeight) * factors.y;
  std::size_t lineStart = 0;
  // The <= gives an empty text, or the end of one that closes with '\n', its own empty line.
  while (lineStart <= text.size()) {
    std::size_t lineEnd = text.find('\n', lineStart);
    if (lineEnd == std::string_view::npos) lineEnd = text.size();
    const std::string_view line = text.substr(lineStart, lineEnd - lineStart);
    const float width = font.Measure(line, size);
    blockWidth = std::max(blockWidth, width);
    // Whole pixels keep small interface text crisp.
    float pen = std::round(boxMin.x + (boxMax.x - boxMin.x - width) * factors.x);
    const float baseline = std::round(top + ascent);
    char32_t previous = 0;
    for (std::size_t i = 0; i < line.size();) {
      const char32_t c = Utf8::Next(line, i);
      if (previous) pen += font.Kerning(previous, c, size);
      previous = c;
      const AtlasGlyph& glyph = atlas.Get(c, pixelSize);
      // A glyph without a bitmap adds no quad but still moves the pen.
      if (glyph.size.x > 0.f) {
        GlyphQuad quad;
        quad.min = glm::vec2(pen, baseline) + glyph.offset * scale;
        quad.max = quad.min + glyph.size * scale;
        quad.uvMin = glyph.uvMin;
        quad.uvMax = glyph.uvMax;
        out.push_back(quad);
      }
      pen += glyph.advance * scale;
    }
    top += lineHeight;
    lineStart = lineEnd + 1;
  }
  return {blockWidth, blockHeight};
}

}  // namespace engine
