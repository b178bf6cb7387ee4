#pragma once
// A TrueType font (face 0 of a collection) read with stb_truetype: metrics, text measurement and
// glyph bitmaps. It owns the file's bytes; measuring needs no window, so the interface layout and
// the tests use it headless. The game's font is found by Font::Default() (see docs/rendering.md).

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

struct GlyphMetrics {
  float advance = 0.f;   // pixels to the next pen position
  float bearingX = 0.f;  // pixels from the pen to the bitmap's left edge
};

struct GlyphBitmap {
  int width = 0, height = 0;
  int offsetX = 0, offsetY = 0;        // from the pen on the baseline to the top-left, y down
  std::vector<unsigned char> pixels;  // width × height coverage, row by row
};

class Font {
 public:
  static constexpr const char* kDebianPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
  static constexpr const char* kEnvVariable = "LOOPLINE_FONT";

  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Reads face 0 of the file. On failure returns null and sets `error` to a one-line message.
  static std::unique_ptr<Font> Load(const std::string& path, std::string& error);

  // The paths Default() tries, in order: the override, $LOOPLINE_FONT, the Debian path.
  static std::vector<std::string> CandidatePaths();
  static void SetPathOverride(std::string path);  // empty clears it; takes effect on the next Default()
  // The game's font, loaded once; null (with one error line naming the paths tried) when none loads.
  static const Font* Default();
  // Like Default() but hands the message to the caller and never logs.
  static const Font* Default(std::string& error);

  const std::string& path() const { return _path; }
  bool HasGlyph(char32_t codePoint) const;

  // Vertical metrics in pixels for a line `pixelHeight` tall (ascent − descent = pixelHeight).
  float Ascent(float pixelHeight) const;
  float Descent(float pixelHeight) const;  // negative: below the baseline
  float LineHeight(float pixelHeight) const;  // baseline to baseline

  GlyphMetrics Metrics(char32_t codePoint, float pixelHeight) const;
  float Kerning(char32_t left, char32_t right, float pixelHeight) const;
  // Width in pixels of the widest line of UTF-8 text ('\n' breaks lines).
  float Measure(std::string_view utf8, float pixelHeight) const;
  int LineCount(std::string_view utf8) const;
  GlyphBitmap Rasterize(char32_t codePoint, float pixelHeight) const;

 private:
  struct Face;
  Font();
  int GlyphIndex(char32_t codePoint) const;

  std::string _path;
  std::vector<unsigned char> _data;
  std::unique_ptr<Face> _face;
  mutable std::unordered_map<char32_t, int> _glyphIndex;  // cmap lookups are the slow part of measuring
};

}  // namespace engine
