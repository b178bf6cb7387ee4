// The web build draws text with stb_truetype in place of FreeType. These run the Debian font
// through that face: the interface's words must measure and draw as they do on the desktop (the
// numbers of tests/text/FontTest.cpp), and the faults Font guards against must stay harmless.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "platform/text/Font.h"
#include "platform/text/FontFace.h"

namespace engine {
namespace {

std::optional<std::string> RealFontBytes() {
  std::ifstream file(Font::kDebianPath, std::ios::binary);
  if (!file) return std::nullopt;
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

#define REQUIRE_REAL_FONT()                                \
  const std::optional<std::string> real = RealFontBytes(); \
  if (!real) GTEST_SKIP() << Font::kDebianPath << " is not installed (fonts-wqy-microhei)"

TEST(WebFontFace, TheRealFontMeasuresAndDrawsTheInterfaceTextAsOnTheDesktop) {
  REQUIRE_REAL_FONT();
  std::string error;
  std::unique_ptr<Font> font = Font::Load(Font::kDebianPath, error);
  ASSERT_NE(font, nullptr) << error;
  struct Case {
    char32_t c;
    float advance;
    int offsetX, offsetY, width, height;
  };
  const Case cases[] = {{U'等', 20.4715f, 1, -17, 19, 19}, {U'级', 20.4715f, 1, -17, 19, 19}, {U'千', 20.4715f, 1, -17, 19, 19}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<unsigned>(c.c));
    ASSERT_TRUE(font->HasGlyph(c.c));
    EXPECT_NEAR(font->Metrics(c.c, 24.f).advance, c.advance, 1e-3f);
    const GlyphBitmap bitmap = font->Rasterize(c.c, 24.f);
    EXPECT_NEAR(bitmap.offsetX, c.offsetX, 1);
    EXPECT_NEAR(bitmap.offsetY, c.offsetY, 1);
    EXPECT_NEAR(bitmap.width, c.width, 1);
    EXPECT_NEAR(bitmap.height, c.height, 1);
    ASSERT_EQ(bitmap.pixels.size(), static_cast<std::size_t>(bitmap.width) * bitmap.height);
    int inked = 0;
    for (unsigned char p : bitmap.pixels) inked += p > 128;
    EXPECT_GT(inked, 40);
  }
  EXPECT_NEAR(font->Measure("等级", 24.f), 2 * 20.4715f, 2e-3f);
  EXPECT_NEAR(font->Ascent(24.f), 19.172f, 1e-3f);
  EXPECT_NEAR(font->Descent(24.f), -4.828f, 1e-3f);
  EXPECT_NEAR(font->LineHeight(24.f), 24.f, 1e-3f);
  EXPECT_FALSE(font->HasGlyph(U'\U0010FFFD'));  // a private-use code point no font here has
  EXPECT_TRUE(font->Rasterize(U' ', 24.f).pixels.empty());
}

// A one-unit line makes "等" thousands of lines tall at 24 px: it must draw blank, not allocate
// gigabytes. hhea's ascender and descender are at bytes 4 and 6 of the table.
TEST(WebFontFace, GlyphsFarBiggerThanTheLineDrawBlank) {
  REQUIRE_REAL_FONT();
  std::unique_ptr<FontFace> face;
  std::string bytes = *real;
  const auto get32 = [&](std::size_t at) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
  };
  const std::size_t directory = get32(12), tables = get32(directory + 4) >> 16;
  std::size_t hhea = 0;
  for (std::size_t i = 0; i < tables; ++i)
    if (bytes.compare(directory + 12 + 16 * i, 4, "hhea") == 0) hhea = get32(directory + 12 + 16 * i + 8);
  ASSERT_NE(hhea, 0u);
  bytes[hhea + 4] = 0, bytes[hhea + 5] = 1;  // ascender 1
  bytes[hhea + 6] = 0, bytes[hhea + 7] = 0;  // descender 0
  std::string error;
  std::unique_ptr<Font> font = Font::LoadFromMemory(bytes, "one-unit-line.ttc", error);
  ASSERT_NE(font, nullptr) << error;
  EXPECT_TRUE(font->Rasterize(U'等', 24.f).pixels.empty());
  EXPECT_GT(font->Metrics(U'等', 24.f).advance, 1000.f);
}

// Damage that Font's own checks let through reaches the face: it must refuse the file with one line
// or load it and draw without reading out of bounds (the sanitizer build watches).
TEST(WebFontFace, DamagedTablesAreRefusedOrDrawnSafely) {
  REQUIRE_REAL_FONT();
  struct Case {
    const char* name;
    const char* table;
    std::size_t at;        // where in the table's record (rename: 0) or the table itself the damage goes
    bool inRecord;         // damage the directory record rather than the table
    std::string patch;
    const char* reason;    // empty: it loads
  };
  const Case cases[] = {
      {"no-loca.ttc", "loca", 0, true, "xxxx", "stb_truetype cannot read it (no Unicode character map, or a damaged table)"},
      {"no-cmap.ttc", "cmap", 0, true, "xxxx", "stb_truetype cannot read it (no Unicode character map, or a damaged table)"},
      {"zero-em.ttc", "head", 18, false, std::string("\0\0", 2), ""},
      {"upside-down.ttc", "hhea", 4, false, std::string("\xff\x9c\x00\x64", 4), "its ascent (-100) and descent (100) leave a line no height"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string bytes = *real;
    const auto get32 = [&](std::size_t at) {
      const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
      return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
    };
    const std::size_t directory = get32(12), tables = get32(directory + 4) >> 16;
    std::size_t record = 0;
    for (std::size_t i = 0; i < tables; ++i)
      if (bytes.compare(directory + 12 + 16 * i, 4, c.table) == 0) record = directory + 12 + 16 * i;
    ASSERT_NE(record, 0u);
    bytes.replace(c.inRecord ? record + c.at : get32(record + 8) + c.at, c.patch.size(), c.patch);
    std::string error;
    std::unique_ptr<Font> font = Font::LoadFromMemory(bytes, c.name, error);
    if (*c.reason) {
      EXPECT_EQ(font, nullptr);
      EXPECT_EQ(error, std::string("font: ") + c.name + ": " + c.reason);
    } else {
      ASSERT_NE(font, nullptr) << error;
      EXPECT_GT(font->Rasterize(U'等', 24.f).width, 0);
    }
  }
}

}  // namespace
}  // namespace engine
