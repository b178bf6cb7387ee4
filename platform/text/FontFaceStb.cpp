// The web build's FontFace: stb_truetype (libstb-dev) in place of FreeType, which the web toolchain
// does not have. Font has already checked the table directory, so stb reads only tables that lie
// inside the bytes.
#include "platform/text/FontFace.h"

#include <cmath>
#include <cstddef>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

namespace engine {

// stbtt_fontinfo keeps a pointer to the font bytes and owns no memory, so State needs no
// destructor, but the bytes must outlive it.
struct FontFace::State {
  stbtt_fontinfo info{};
};

FontFace::FontFace() : _state(std::make_unique<State>()) {}
FontFace::~FontFace() = default;

std::unique_ptr<FontFace> FontFace::Open(std::string_view bytes, std::string& reason) {
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  // Gives 0 for a plain font, the first font's offset for a collection, and -1 for data it does
  // not recognise.
  const int offset = stbtt_GetFontOffsetForIndex(data, 0);
  std::unique_ptr<FontFace> face(new FontFace());
  if (offset < 0 || !stbtt_InitFont(&face->_state->info, data, offset)) {
    reason = "stb_truetype cannot read it (no Unicode character map, or a damaged table)";
    return nullptr;
  }
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&face->_state->info, &ascent, &descent, &gap);
  face->_ascender = ascent;
  face->_descender = descent;
  // The gap is added because stb reports it separately: 800, -200 and 90 make 1090 units from
  // baseline to baseline.
  face->_lineHeight = ascent - descent + gap;
  return face;
}

unsigned FontFace::GlyphIndex(char32_t codePoint) const {
  return static_cast<unsigned>(stbtt_FindGlyphIndex(&_state->info, static_cast<int>(codePoint)));
}

int FontFace::Advance(unsigned glyph) const {
  int advance = 0, bearing = 0;
  stbtt_GetGlyphHMetrics(&_state->info, static_cast<int>(glyph), &advance, &bearing);
  return advance;
}

// Glyph 0 reports no bearing, matching the FreeType build, so a missing character is measured from
// the pen.
int FontFace::BearingX(unsigned glyph) const {
  if (glyph == 0) return 0;
  int advance = 0, bearing = 0;
  stbtt_GetGlyphHMetrics(&_state->info, static_cast<int>(glyph), &advance, &bearing);
  return bearing;
}

int FontFace::Kerning(unsigned left, unsigned right) const {
  return stbtt_GetGlyphKernAdvance(&_state->info, static_cast<int>(left), static_cast<int>(right));
}

GlyphBitmap FontFace::Rasterize(unsigned glyph, float pixelHeight, float maxInk) const {
  GlyphBitmap bitmap;
  // Also keeps the division below away from a zero or negative height.
  if (glyph == 0 || _ascender - _descender <= 0) return bitmap;
  const float scale = pixelHeight / static_cast<float>(_ascender - _descender);  // as Font::Scale()
  const int index = static_cast<int>(glyph);
  if (stbtt_IsGlyphEmpty(&_state->info, index)) return bitmap;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBox(&_state->info, index, scale, scale, &x0, &y0, &x1, &y1);
  // The box is in whole pixels with y down, so y0 serves as offsetY without a change of sign.
  // Testing it before the resize keeps an oversized glyph from allocating its bitmap.
  if (x1 - x0 > maxInk || y1 - y0 > maxInk || x1 <= x0 || y1 <= y0) return bitmap;
  bitmap.width = x1 - x0;
  bitmap.height = y1 - y0;
  bitmap.offsetX = x0;
  bitmap.offsetY = y0;
  bitmap.pixels.resize(static_cast<std::size_t>(bitmap.width) * bitmap.height);
  // The stride equals the width, so rows are packed without gaps, as GlyphBitmap expects.
  stbtt_MakeGlyphBitmap(&_state->info, bitmap.pixels.data(), bitmap.width, bitmap.height, bitmap.width, scale,
                        scale, index);
  return bitmap;
}

}  // namespace engine
