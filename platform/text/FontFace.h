#pragma once
// The rasteriser behind a Font: face 0 of a font file opened from bytes the Font owns, its vertical
// metrics, glyph lookup, advances, kerning and coverage bitmaps, all in font units except the bitmap.
// The desktop build uses FreeType (FontFace.cpp); the web build, which has no FreeType, uses
// stb_truetype (FontFaceStb.cpp). Font checks the bytes before either sees them.

#include <memory>
#include <string>
#include <string_view>

#include "platform/text/Font.h"

namespace engine {

class FontFace {
 public:
  // Opens face 0 of `bytes`, which must outlive the face; null with the reason in `reason`.
  static std::unique_ptr<FontFace> Open(std::string_view bytes, std::string& reason);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  int ascender() const { return _ascender; }    // font units above the baseline
  int descender() const { return _descender; }  // font units below it, negative
  int lineHeight() const { return _lineHeight; }  // baseline to baseline

  unsigned GlyphIndex(char32_t codePoint) const;  // 0: no glyph
  int Advance(unsigned glyph) const;
  int BearingX(unsigned glyph) const;
  int Kerning(unsigned left, unsigned right) const;  // 0 when the font has none
  // Coverage of the glyph for a line `pixelHeight` tall from ascent to descent; empty when the
  // glyph cannot be drawn or its ink is more than `maxInk` pixels either way.
  GlyphBitmap Rasterize(unsigned glyph, float pixelHeight, float maxInk) const;

 private:
  struct State;
  FontFace();
  std::unique_ptr<State> _state;
  int _ascender = 0, _descender = 0, _lineHeight = 0;
};

}  // namespace engine
