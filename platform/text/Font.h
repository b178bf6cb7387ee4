#pragma once
// A TrueType or OpenType font (face 0 of a collection) read and rasterised by its FontFace: metrics,
// text measurement and glyph bitmaps. It owns the file's bytes, which are checked before the
// rasteriser sees them, so a damaged or hostile file is one error line, never a crash. Measuring needs no
// window, so the interface layout and the tests use it headless. The game's font is found by
// Font::Default() (see docs/text.md).

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class FontFace;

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
  static constexpr float kMaxRasterHeight = 1024.f;  // pixels; the glyph atlas stops at 96, anything past this is a fault

  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Reads face 0 of the file. On failure returns null and sets `error` to one line naming the file
  // and what is wrong with it.
  static std::unique_ptr<Font> Load(const std::string& path, std::string& error);
  // The same for bytes already in memory; `name` stands for the file in the error line.
  static std::unique_ptr<Font> LoadFromMemory(std::string bytes, const std::string& name, std::string& error);
  // The first of `paths` that loads; when none does, null and one line giving each path's reason.
  static std::unique_ptr<Font> LoadFirst(const std::vector<std::string>& paths, std::string& error);

  // The paths Default() tries, in order. A path chosen on purpose (the override, else
  // $LOOPLINE_FONT) is the only one: when it fails that is an error, not a reason to fall back.
  // Without one, the Debian CJK fonts, WenQuanYi Micro Hei first.
  static std::vector<std::string> CandidatePaths();
  // The path chosen on purpose (the override, else $LOOPLINE_FONT), empty when none was.
  static std::string ChosenPath();
  static void SetPathOverride(std::string path);  // empty clears it; takes effect on the next Default()
  // The game's font, loaded once; null (with one error line naming the paths tried and why each
  // failed) when none loads.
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
  // Coverage of the glyph at `pixelHeight`. Empty for a space, a missing glyph, a glyph the font
  // cannot draw, one more than four lines tall or wide (a broken font's), or a height outside
  // (0, kMaxRasterHeight].
  GlyphBitmap Rasterize(char32_t codePoint, float pixelHeight) const;

 private:
  struct Glyph {
    unsigned index = 0;  // 0: the font has no glyph for the code point
    int advance = 0;     // font units
    int bearingX = 0;    // font units
  };
  Font();
  // Load and LoadFromMemory without the line's "font: <file>: " start: `reason` is only the fault.
  static std::unique_ptr<Font> Open(const std::string& path, std::string& reason);
  static std::unique_ptr<Font> FromBytes(std::string bytes, const std::string& name, std::string& reason);
  const Glyph& GlyphFor(char32_t codePoint) const;
  float Scale(float pixelHeight) const;

  std::string _path;
  std::string _data;  // the face reads from these bytes for as long as the font lives
  std::unique_ptr<FontFace> _face;
  mutable std::unordered_map<char32_t, Glyph> _glyphs;  // cmap and hmtx lookups are the slow part of measuring
};

}  // namespace engine
