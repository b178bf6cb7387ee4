#include "platform/text/Font.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/text/Utf8.h"

// The implementation stays private to this file so no other library's copy can clash with it.
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

namespace engine {

struct Font::Face {
  stbtt_fontinfo info{};
  int ascent = 0, descent = 0, lineGap = 0;  // font units
};

namespace {

std::string& PathOverride() {
  static std::string path;
  return path;
}

struct DefaultFont {
  bool tried = false;
  std::unique_ptr<Font> font;
  std::string error;
};

DefaultFont& DefaultSlot() {
  static DefaultFont slot;
  return slot;
}

}  // namespace

Font::Font() : _face(std::make_unique<Face>()) {}
Font::~Font() = default;

std::unique_ptr<Font> Font::Load(const std::string& path, std::string& error) {
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  if (!file) {
    error = "font: cannot open " + path;
    return nullptr;
  }
  std::unique_ptr<Font> font(new Font());
  font->_path = path;
  const std::streamoff length = file.tellg();
  file.seekg(0);
  font->_data.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
  file.read(reinterpret_cast<char*>(font->_data.data()), static_cast<std::streamsize>(font->_data.size()));
  if (!file) {
    error = "font: cannot read " + path;
    return nullptr;
  }
  const int offset = stbtt_GetFontOffsetForIndex(font->_data.data(), 0);  // face 0 of a .ttc, or the .ttf
  if (font->_data.size() < 12 || offset < 0 ||
      !stbtt_InitFont(&font->_face->info, font->_data.data(), offset)) {
    error = "font: " + path + " is not a TrueType font or collection";
    return nullptr;
  }
  stbtt_GetFontVMetrics(&font->_face->info, &font->_face->ascent, &font->_face->descent, &font->_face->lineGap);
  return font;
}

std::vector<std::string> Font::CandidatePaths() {
  std::vector<std::string> paths;
  if (!PathOverride().empty()) paths.push_back(PathOverride());
  if (const char* env = std::getenv(kEnvVariable); env && *env) paths.emplace_back(env);
  paths.emplace_back(kDebianPath);
  return paths;
}

void Font::SetPathOverride(std::string path) {
  PathOverride() = std::move(path);
  DefaultSlot() = DefaultFont{};
}

const Font* Font::Default(std::string& error) {
  DefaultFont& slot = DefaultSlot();
  if (!slot.tried) {
    slot.tried = true;
    std::string tried, reason;
    for (const std::string& path : CandidatePaths()) {
      slot.font = Load(path, reason);
      if (slot.font) break;
      tried += (tried.empty() ? "" : ", ") + path;
    }
    if (!slot.font)
      slot.error = "font: no usable font (tried " + tried + "; set " + kEnvVariable + " to a .ttf/.ttc): " + reason;
  }
  error = slot.error;
  return slot.font.get();
}

const Font* Font::Default() {
  static bool reported = false;
  std::string error;
  const Font* font = Default(error);
  if (!font && !reported) {
    reported = true;
    Log::Error(error);
  }
  return font;
}

int Font::GlyphIndex(char32_t codePoint) const {
  auto it = _glyphIndex.find(codePoint);
  if (it != _glyphIndex.end()) return it->second;
  const int index = stbtt_FindGlyphIndex(&_face->info, static_cast<int>(codePoint));
  _glyphIndex.emplace(codePoint, index);
  return index;
}

bool Font::HasGlyph(char32_t codePoint) const { return GlyphIndex(codePoint) != 0; }

float Font::Ascent(float pixelHeight) const {
  return _face->ascent * stbtt_ScaleForPixelHeight(&_face->info, pixelHeight);
}

float Font::Descent(float pixelHeight) const {
  return _face->descent * stbtt_ScaleForPixelHeight(&_face->info, pixelHeight);
}

float Font::LineHeight(float pixelHeight) const {
  return (_face->ascent - _face->descent + _face->lineGap) * stbtt_ScaleForPixelHeight(&_face->info, pixelHeight);
}

GlyphMetrics Font::Metrics(char32_t codePoint, float pixelHeight) const {
  int advance = 0, bearing = 0;
  stbtt_GetGlyphHMetrics(&_face->info, GlyphIndex(codePoint), &advance, &bearing);
  const float scale = stbtt_ScaleForPixelHeight(&_face->info, pixelHeight);
  return GlyphMetrics{advance * scale, bearing * scale};
}

float Font::Kerning(char32_t left, char32_t right, float pixelHeight) const {
  const int kern = stbtt_GetGlyphKernAdvance(&_face->info, GlyphIndex(left), GlyphIndex(right));
  return kern * stbtt_ScaleForPixelHeight(&_face->info, pixelHeight);
}

float Font::Measure(std::string_view utf8, float pixelHeight) const {
  float widest = 0.f, line = 0.f;
  char32_t previous = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t c = Utf8::Next(utf8, i);
    if (c == U'\n') {
      widest = std::max(widest, line);
      line = 0.f;
      previous = 0;
      continue;
    }
    if (previous) line += Kerning(previous, c, pixelHeight);
    line += Metrics(c, pixelHeight).advance;
    previous = c;
  }
  return std::max(widest, line);
}

int Font::LineCount(std::string_view utf8) const {
  int lines = 1;
  for (char c : utf8)
    if (c == '\n') ++lines;
  return lines;
}

GlyphBitmap Font::Rasterize(char32_t codePoint, float pixelHeight) const {
  GlyphBitmap bitmap;
  const float scale = stbtt_ScaleForPixelHeight(&_face->info, pixelHeight);
  const int glyph = GlyphIndex(codePoint);
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBox(&_face->info, glyph, scale, scale, &x0, &y0, &x1, &y1);
  bitmap.width = std::max(0, x1 - x0);
  bitmap.height = std::max(0, y1 - y0);
  bitmap.offsetX = x0;
  bitmap.offsetY = y0;
  if (bitmap.width == 0 || bitmap.height == 0) return bitmap;
  bitmap.pixels.resize(static_cast<std::size_t>(bitmap.width) * bitmap.height);
  stbtt_MakeGlyphBitmap(&_face->info, bitmap.pixels.data(), bitmap.width, bitmap.height, bitmap.width, scale,
                        scale, glyph);
  return bitmap;
}

}  // namespace engine
