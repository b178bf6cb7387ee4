#pragma once
// One coverage texture holding every glyph drawn so far, packed in shelves and filled on demand
// from a Font, keyed by code point and whole pixel size. It is plain CPU data: the renderer
// uploads the rows marked dirty before it draws. When the page is full it starts over empty and
// bumps generation(), so quads laid out against the old page know to be laid out again.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

class Font;

struct AtlasGlyph {
  glm::vec2 uvMin{0.f}, uvMax{0.f};  // in the page, 0..1, v down
  glm::vec2 offset{0.f};             // pixels from the pen on the baseline to the bitmap's top-left
  glm::vec2 size{0.f};               // bitmap pixels; zero for spaces
  float advance = 0.f;
};

class GlyphAtlas {
 public:
  static constexpr int kDefaultSize = 1024;  // a square page: ~1 500 CJK glyphs at 24 px
  static constexpr int kMaxPixelSize = 96;   // bigger labels are drawn from the 96 px bitmap, scaled
  static constexpr int kPadding = 1;         // empty texels between glyphs so linear filtering never bleeds

  explicit GlyphAtlas(const Font& font, int size = kDefaultSize);

  const Font& font() const { return _font; }
  // The glyph at a whole pixel size (clamped to 1..kMaxPixelSize), rasterized on first use. A glyph
  // bigger than the whole page is logged once and kept blank, with its advance.
  const AtlasGlyph& Get(char32_t codePoint, int pixelSize);
  bool Contains(char32_t codePoint, int pixelSize) const;
  static int PixelSizeFor(float size);  // the page size a label of `size` pixels is drawn from

  int size() const { return _size; }
  const std::vector<std::uint8_t>& pixels() const { return _pixels; }
  unsigned generation() const { return _generation; }
  std::size_t glyphCount() const { return _glyphs.size(); }

  // Rows changed since the last ClearDirty (empty when dirtyEnd <= dirtyBegin).
  int dirtyBegin() const { return _dirtyBegin; }
  int dirtyEnd() const { return _dirtyEnd; }
  void ClearDirty();

 private:
  static std::uint64_t Key(char32_t codePoint, int pixelSize) {
    return (static_cast<std::uint64_t>(codePoint) << 8) | static_cast<std::uint64_t>(pixelSize);
  }
  void Reset();

  const Font& _font;
  int _size;
  std::vector<std::uint8_t> _pixels;
  std::unordered_map<std::uint64_t, AtlasGlyph> _glyphs;
  int _shelfX = 0, _shelfY = 0, _shelfHeight = 0;
  int _dirtyBegin = 0, _dirtyEnd = 0;
  unsigned _generation = 0;
};

}  // namespace engine
