/*
 * Packs glyph bitmaps into one square page, left to right on shelves stacked downwards. Get
 * returns a cached entry or rasterises the glyph, finds it a place, copies the pixels and widens
 * the dirty row range. A full page is wiped by Reset, which ends the life of references from
 * earlier Get calls and raises the generation.
 */
#include "platform/text/GlyphAtlas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/text/Font.h"

namespace engine {

GlyphAtlas::GlyphAtlas(const Font& font, int size)
    : _font(font), _size(size), _pixels(static_cast<std::size_t>(size) * size, 0) {
  _dirtyEnd = _size;  // the first upload sends the whole (empty) page
}

// 23.5 gives 24, 0.3 gives 1 and 200 gives 96.
int GlyphAtlas::PixelSizeFor(float size) {
  return std::clamp(static_cast<int>(std::lround(size)), 1, kMaxPixelSize);
}

bool GlyphAtlas::Contains(char32_t codePoint, int pixelSize) const {
  return _glyphs.count(Key(codePoint, std::clamp(pixelSize, 1, kMaxPixelSize))) > 0;
}

void GlyphAtlas::Reset() {
  std::fill(_pixels.begin(), _pixels.end(), 0);
  _glyphs.clear();
  _shelfX = _shelfY = _shelfHeight = 0;
  _dirtyBegin = 0;
  _dirtyEnd = _size;
  ++_generation;
}

void GlyphAtlas::ClearDirty() { _dirtyBegin = _dirtyEnd = 0; }

const AtlasGlyph& GlyphAtlas::Get(char32_t codePoint, int pixelSize) {
  // Clamping comes before Key, which leaves only the low 8 bits for the size.
  pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
  const std::uint64_t key = Key(codePoint, pixelSize);
  if (auto it = _glyphs.find(key); it != _glyphs.end()) return it->second;

  const GlyphBitmap bitmap = _font.Rasterize(codePoint, static_cast<float>(pixelSize));
  AtlasGlyph glyph;
  glyph.advance = _font.Metrics(codePoint, static_cast<float>(pixelSize)).advance;
  glyph.offset = glm::vec2(bitmap.offsetX, bitmap.offsetY);
  glyph.size = glm::vec2(bitmap.width, bitmap.height);
  if (bitmap.width + kPadding > _size || bitmap.height + kPadding > _size) {
    // Bigger than an empty page: it would be written past the page's end. Keep the advance only.
    Log::Errorf("text: glyph U+{:04X} at {} px is {}x{} pixels, more than the {} px page; drawn blank",
                static_cast<std::uint32_t>(codePoint), pixelSize, bitmap.width, bitmap.height, _size);
    glyph.offset = glyph.size = glm::vec2(0.f);
  } else if (bitmap.width > 0 && bitmap.height > 0) {
    const int w = bitmap.width + kPadding, h = bitmap.height + kPadding;
    // On a 1024 px page, a pen at 1010 and a width of 20 would end at 1030, so a new shelf starts.
    if (_shelfX + w > _size) {  // next shelf
      _shelfY += _shelfHeight;
      _shelfX = 0;
      _shelfHeight = 0;
    }
    if (_shelfY + h > _size) {
      Log::Infof("text: glyph page full ({} glyphs), starting it over", _glyphs.size());
      // Afterwards the shelf is at 0,0, where the glyph fits because of the size test above.
      Reset();
    }
    for (int row = 0; row < bitmap.height; ++row)
      std::copy_n(&bitmap.pixels[static_cast<std::size_t>(row) * bitmap.width], bitmap.width,
                  &_pixels[static_cast<std::size_t>(_shelfY + row) * _size + _shelfX]);
    const float texel = 1.f / static_cast<float>(_size);
    glyph.uvMin = glm::vec2(_shelfX, _shelfY) * texel;
    glyph.uvMax = glm::vec2(_shelfX + bitmap.width, _shelfY + bitmap.height) * texel;
    // An empty range is replaced, not merged, since its 0 would stretch the upload to the top row.
    if (_dirtyEnd <= _dirtyBegin) {
      _dirtyBegin = _shelfY;
      _dirtyEnd = _shelfY + bitmap.height;
    } else {
      _dirtyBegin = std::min(_dirtyBegin, _shelfY);
      _dirtyEnd = std::max(_dirtyEnd, _shelfY + bitmap.height);
    }
    _shelfX += w;
    _shelfHeight = std::max(_shelfHeight, h);
  }
  return _glyphs.emplace(key, glyph).first->second;
}

}  // namespace engine
