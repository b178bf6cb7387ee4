/*
 * Follows text from bytes to quads: decoding UTF-8, loading and measuring a font, rasterizing
 * glyphs into an atlas page and laying a line out in a box. Tests that need real glyphs get the
 * default font through REQUIRE_FONT and are skipped where none loads; decoding and the failing
 * loads need no font. The font path override outlives a single call, so the test that sets it has
 * to reset it for the tests after it.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Log.h"
#include "platform/render/TextLayout.h"
#include "platform/text/Font.h"
#include "platform/text/GlyphAtlas.h"
#include "platform/text/Utf8.h"

namespace engine {
namespace {

const Font* GameFont() {
  std::string error;
  return Font::Default(error);
}

// A macro because GTEST_SKIP returns from the function it stands in, which must be the test
// itself. It leaves `font` declared in the test's scope, and the lambda asks for the default font
// again only to get the error text.
#define REQUIRE_FONT()                                              \
  const Font* font = GameFont();                                    \
  if (!font) GTEST_SKIP() << "no font installed: " << [] {          \
    std::string e;                                                  \
    Font::Default(e);                                               \
    return e;                                                       \
  }()

TEST(Utf8, DecodesAndReplacesBadBytes) {
  struct Case {
    std::string text;
    std::u32string expected;
  };
  // Each byte that cannot be decoded gives its own U+FFFD: the cut-off E7 AD gives two, the
  // surrogate ED A0 80 three. The overlong literal is split before "b" because the hex escape
  // would otherwise take that letter as another digit.
  const Case cases[] = {
      {"MAX", U"MAX"},
      {"等级 3", U"等级 3"},
      {"1.5千", U"1.5千"},
      {"\xF0\x9F\x92\xB0", U"\U0001F4B0"},       // four bytes
      {"a\xC0\xAF" "b", U"a\uFFFD\uFFFDb"},     // overlong '/'
      {"\xE7\xAD", U"\uFFFD\uFFFD"},            // cut short
      {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // a surrogate
      {"\xFF", U"\uFFFD"},
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8::Decode(c.text), c.expected) << c.text;
}

TEST(Font, MissingFileGivesAnErrorNamingIt) {
  std::string error;
  EXPECT_EQ(Font::Load("/nonexistent/font.ttc", error), nullptr);
  EXPECT_NE(error.find("/nonexistent/font.ttc"), std::string::npos) << error;
  // The string still holds the first message, so the next check passes only if this failure writes
  // its own path into it.
  EXPECT_EQ(Font::Load("/etc/hostname", error), nullptr);  // a file, but no font
  EXPECT_NE(error.find("/etc/hostname"), std::string::npos) << error;
}

// A chosen path is the only one tried (tests/text has the whole table of choices).
TEST(Font, DefaultNamesThePathItTried) {
  Font::SetPathOverride("/nowhere/a.ttf");
  EXPECT_EQ(Font::CandidatePaths(), std::vector<std::string>{"/nowhere/a.ttf"});
  std::string error;
  EXPECT_EQ(Font::Default(error), nullptr);
  EXPECT_EQ(error, "font: /nowhere/a.ttf: No such file or directory");
  // With the path still set, GameFont would return null and the later tests would be skipped. The
  // checks above are EXPECTs, so this line is reached even when one fails.
  Font::SetPathOverride("");
}

TEST(Font, HasTheGlyphsTheInterfaceShows) {
  REQUIRE_FONT();
  for (char32_t c : std::u32string(U"等级千MAX0123456789.·+"))
    EXPECT_TRUE(font->HasGlyph(c)) << static_cast<unsigned>(c);
  EXPECT_FALSE(font->HasGlyph(0x10FFFD));  // private use, not in any font
}

TEST(Font, MeasuresTextAsTheSumOfItsAdvances) {
  REQUIRE_FONT();
  const float size = 24.f;
  for (const std::string text : {"等级 3", "1.5千", "MAX"}) {
    float sum = 0.f;
    // Zero means no character yet, so the first one gets no kerning. "MAX" adds up as M, kerning
    // M-A, A, kerning A-X, X.
    char32_t previous = 0;
    for (char32_t c : Utf8::Decode(text)) {
      if (previous) sum += font->Kerning(previous, c, size);
      sum += font->Metrics(c, size).advance;
      previous = c;
    }
    EXPECT_NEAR(font->Measure(text, size), sum, 1e-3f) << text;
    EXPECT_GT(sum, 0.f);
    EXPECT_NEAR(font->Measure(text, 2.f * size), 2.f * sum, 0.05f * sum) << text;  // scales with the size
  }
  // A CJK character is about a full em wide; a Latin capital noticeably less.
  EXPECT_NEAR(font->Metrics(U'等', size).advance, size, 0.25f * size);
  EXPECT_LT(font->Metrics(U'A', size).advance, font->Metrics(U'等', size).advance);
  // Lines: the widest counts.
  EXPECT_NEAR(font->Measure("MAX\n等级 3", size), font->Measure("等级 3", size), 1e-3f);
  EXPECT_EQ(font->LineCount("a\nb\nc"), 3);
  // Subtracting suits a descent that is negative below the baseline; at size 24 the two must span
  // 23.5 to 24.5.
  EXPECT_NEAR(font->Ascent(size) - font->Descent(size), size, 0.5f);
}

TEST(GlyphAtlas, RasterizesOnDemandAndReusesGlyphs) {
  REQUIRE_FONT();
  GlyphAtlas atlas(*font, 256);
  // Empties the dirty range first, so that what is dirty below comes from the two glyphs alone.
  atlas.ClearDirty();
  const AtlasGlyph deng = atlas.Get(U'等', 24);
  const AtlasGlyph ji = atlas.Get(U'级', 24);
  EXPECT_GT(deng.size.x, 10.f);
  EXPECT_GT(deng.size.y, 10.f);
  EXPECT_NE(deng.uvMin, ji.uvMin);
  EXPECT_GT(atlas.dirtyEnd(), atlas.dirtyBegin());
  EXPECT_EQ(atlas.glyphCount(), 2u);
  atlas.ClearDirty();
  EXPECT_EQ(atlas.Get(U'等', 24).uvMin, deng.uvMin);  // cached
  // A cached glyph must leave the page untouched, so the range stays empty.
  EXPECT_EQ(atlas.dirtyEnd(), atlas.dirtyBegin());
  EXPECT_FALSE(atlas.Contains(U'等', 48));
  EXPECT_EQ(atlas.Get(U' ', 24).size, glm::vec2(0.f));  // spaces take no room but advance
  EXPECT_GT(atlas.Get(U' ', 24).advance, 0.f);
  // The pixels under the glyph's rectangle are drawn into the page.
  int inked = 0;
  // Texture coordinates times the page side, 256, give pixels; the page holds one byte per pixel,
  // row after row.
  for (int y = static_cast<int>(deng.uvMin.y * 256); y < static_cast<int>(deng.uvMax.y * 256); ++y)
    for (int x = static_cast<int>(deng.uvMin.x * 256); x < static_cast<int>(deng.uvMax.x * 256); ++x)
      inked += atlas.pixels()[static_cast<std::size_t>(y) * 256 + x] > 128;
  EXPECT_GT(inked, 40);
}

TEST(GlyphAtlas, StartsOverWhenFull) {
  REQUIRE_FONT();
  LogCapture log;
  GlyphAtlas atlas(*font, 128);
  const unsigned before = atlas.generation();
  // At 40 pixels a page of 128 has room for roughly 3 by 3 full-width glyphs, so 200 of them must
  // force a restart. The generation then rises, and the count stays below 200 because earlier
  // glyphs were dropped.
  for (char32_t c = 0x4E00; c < 0x4E00 + 200; ++c) atlas.Get(c, 40);
  EXPECT_GT(atlas.generation(), before);
  EXPECT_LT(atlas.glyphCount(), 200u);
  EXPECT_FALSE(log.lines().empty());
}

TEST(TextLayout, AlignsTheBlockInItsBox) {
  REQUIRE_FONT();
  GlyphAtlas atlas(*font);
  const glm::vec2 boxMin(100, 50), boxMax(400, 150);
  struct Case {
    TextAlign align;
    float expectLeft;  // where the block's pen starts, −1: don't check
    float expectRight;
  };
  const float width = font->Measure("等级 3", 32.f);
  // The box spans x 100 to 400, so its middle is 250 and centred text reaches half its width to
  // either side.
  const Case cases[] = {{TextAlign::Left, 100.f, -1.f},
                        {TextAlign::Right, -1.f, 400.f},
                        {TextAlign::Center, 250.f - width / 2.f, 250.f + width / 2.f}};
  for (const Case& c : cases) {
    std::vector<GlyphQuad> quads;
    const glm::vec2 size = TextLayout::Layout(atlas, "等级 3", 32.f, boxMin, boxMax, c.align, quads);
    ASSERT_EQ(quads.size(), 3u);  // the space has no quad
    // The space has no quad, yet its advance still counts in the returned width.
    EXPECT_NEAR(size.x, width, 1e-3f);
    float lo = 1e9f, hi = -1e9f, top = 1e9f, bottom = -1e9f;
    for (const GlyphQuad& q : quads) {
      lo = std::min(lo, q.min.x);
      hi = std::max(hi, q.max.x);
      top = std::min(top, q.min.y);
      bottom = std::max(bottom, q.max.y);
    }
    if (c.expectLeft >= 0.f) {
      EXPECT_NEAR(lo, c.expectLeft, 4.f);  // ink starts within a bearing
    }
    if (c.expectRight >= 0.f) {
      EXPECT_NEAR(hi, c.expectRight, 4.f);
    }
    // The box spans y 50 to 150, so its middle is 100; the slack is there because ink seldom fills
    // a line evenly.
    EXPECT_NEAR((top + bottom) / 2.f, 100.f, 6.f);  // vertically centred for every middle row
  }
}

}  // namespace
}  // namespace engine
