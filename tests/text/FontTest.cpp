// Font files as a user or a broken disk may hand them over: each is refused with one line naming
// the file and the fault, and the game's own font still measures and draws the interface's text.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <sstream>
#include <string>

#include "app/TempFolder.h"
#include "platform/core/Log.h"
#include "platform/text/Font.h"
#include "platform/text/GlyphAtlas.h"

namespace engine {
namespace {

std::optional<std::string> RealFontBytes() {
  std::ifstream file(Font::kDebianPath, std::ios::binary);
  if (!file) return std::nullopt;
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

std::uint32_t Get32(const std::string& b, std::size_t at) {
  const auto* p = reinterpret_cast<const unsigned char*>(b.data() + at);
  return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

void Put32(std::string& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>(v >> (24 - 8 * i));
}

void Put16(std::string& b, std::size_t at, std::uint16_t v) {
  b[at] = static_cast<char>(v >> 8);
  b[at + 1] = static_cast<char>(v);
}

// The Debian font is a collection: the header's first offset leads to face 0's table directory.
std::size_t FirstDirectory(const std::string& b) { return Get32(b, 12); }

// Where face 0's directory record for `tag` starts (the tag, then checksum, offset, length).
std::size_t Record(const std::string& b, const char* tag) {
  const std::size_t directory = FirstDirectory(b);
  const std::size_t tables = Get32(b, directory + 4) >> 16;
  for (std::size_t i = 0; i < tables; ++i) {
    const std::size_t record = directory + 12 + 16 * i;
    if (b.compare(record, 4, tag) == 0) return record;
  }
  ADD_FAILURE() << "no '" << tag << "' table";
  return 0;
}

std::size_t TableStart(const std::string& b, const char* tag) { return Get32(b, Record(b, tag) + 8); }

#define REQUIRE_REAL_FONT()                                                          \
  const std::optional<std::string> real = RealFontBytes();                           \
  if (!real) GTEST_SKIP() << Font::kDebianPath << " is not installed (fonts-wqy-microhei)"

TEST(FontLoad, RefusesEveryBadFileWithOneLineNamingItAndTheFault) {
  REQUIRE_REAL_FONT();
  TempFolder folder;
  const std::string size = std::to_string(real->size());
  struct Case {
    std::string name;
    std::function<void(const std::filesystem::path&)> make;  // makes the file at the path
    std::string reason;
  };
  auto write = [](std::string bytes) {
    return [bytes](const std::filesystem::path& path) { std::ofstream(path, std::ios::binary) << bytes; };
  };
  auto patched = [&](std::function<void(std::string&)> patch) {
    std::string bytes = *real;
    patch(bytes);
    return write(bytes);
  };
  std::string noise(4096, '\0');
  std::mt19937 random(7);
  for (char& c : noise) c = static_cast<char>(random());

  const Case cases[] = {
      {"missing.ttf", [](const std::filesystem::path&) {}, "No such file or directory"},
      {"empty.ttf", write(""), "it is empty"},
      {"folder.ttf", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); },
       "it is a folder, not a file"},
      {"fifo.ttf", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
       "it is not a regular file"},  // refused at once: nothing is waiting to write into it
      {"huge.ttf",
       [](const std::filesystem::path& p) {
         std::ofstream(p).flush();
         std::filesystem::resize_file(p, (64u << 20) + 1);  // sparse: takes no room on the disk
       },
       "it is 67108865 bytes, more than the 67108864 allowed"},
      {"random.ttf", write(noise), "it is not a TrueType or OpenType font, nor a collection of them"},
      {"words.ttf", write("not a font, just words\n"), "it is not a TrueType or OpenType font, nor a collection of them"},
      {"cut-in-directory.ttc", write(real->substr(0, 200)),
       "its table directory (20 tables) runs past the end of the file (200 bytes)"},
      {"cut-in-tables.ttc", write(real->substr(0, 65536)),
       "its 'GPOS' table (bytes 3546093 to 3588571) runs past the end of the file (65536 bytes)"},
      {"first-font-past-end.ttc", patched([](std::string& b) { Put32(b, 12, 0x7FFFFFF0u); }),
       "its first font starts at byte 2147483632, past the end of the file (" + size + " bytes)"},
      // The directory claims 65535 tables: stb_truetype read past the end of the file here. In the
      // whole file the records fit, and the first record made of table bytes is caught.
      {"many-tables.ttc", patched([](std::string& b) { Put16(b, FirstDirectory(b) + 4, 0xFFFF); }),
       "its '?\?\?\?' table (bytes 262208 to 1179276429) runs past the end of the file (" + size + " bytes)"},
      {"many-tables-cut.ttc", patched([](std::string& b) {
         Put16(b, FirstDirectory(b) + 4, 0xFFFF);
         b.resize(65536);
       }),
       "its table directory (65535 tables) runs past the end of the file (65536 bytes)"},
      {"head-past-end.ttc", patched([](std::string& b) { Put32(b, Record(b, "head") + 8, 0xFFFFFF00u); }),
       "its 'head' table (bytes 4294967040 to 4294967094) runs past the end of the file (" + size + " bytes)"},
      {"no-outlines.ttc", patched([](std::string& b) { b.replace(Record(b, "glyf"), 4, "xxxx"); }),
       "it has no glyph outlines (no 'glyf', 'CFF ' or 'CFF2' table)"},
      {"no-loca.ttc", patched([](std::string& b) { b.replace(Record(b, "loca"), 4, "xxxx"); }),
       "FreeType cannot read it: locations (loca) table missing"},
      {"zero-em.ttc", patched([](std::string& b) { Put16(b, TableStart(b, "head") + 18, 0); }),
       "FreeType cannot read it: broken table"},
      {"upside-down.ttc", patched([](std::string& b) {
         Put16(b, TableStart(b, "hhea") + 4, static_cast<std::uint16_t>(-100));  // ascender
         Put16(b, TableStart(b, "hhea") + 6, 100);                               // descender
       }),
       "its ascent (-100) and descent (100) leave a line no height"},
  };
  for (const Case& c : cases) {
    const std::filesystem::path path = folder / c.name;
    c.make(path);
    std::string error;
    EXPECT_EQ(Font::Load(path.string(), error), nullptr) << c.name;
    EXPECT_EQ(error, "font: " + path.string() + ": " + c.reason);
  }
}

// The font the game looks for: a path chosen on purpose is the only one tried, so a typo in it
// is an error and not a quiet switch to another font.
class DefaultFontChoice : public testing::Test {
 protected:
  void SetUp() override {
    if (const char* env = std::getenv(Font::kEnvVariable)) _savedEnv = env;
  }
  void TearDown() override {
    if (_savedEnv) ::setenv(Font::kEnvVariable, _savedEnv->c_str(), 1);
    else ::unsetenv(Font::kEnvVariable);
    Font::SetPathOverride("");
  }
  std::optional<std::string> _savedEnv;
};

TEST_F(DefaultFontChoice, AChosenPathThatFailsIsAnErrorNotAFallback) {
  TempFolder folder;
  std::ofstream(folder / "empty.ttf").flush();
  const std::string missing = (folder / "missing.ttf").string(), empty = (folder / "empty.ttf").string();
  struct Case {
    std::string env, override;
    std::string error;
  };
  const Case cases[] = {
      {missing, "", "font: " + missing + " (named by LOOPLINE_FONT): No such file or directory"},
      {empty, "", "font: " + empty + " (named by LOOPLINE_FONT): it is empty"},
      {folder.path().string(), "", "font: " + folder.path().string() + " (named by LOOPLINE_FONT): it is a folder, not a file"},
      {"", missing, "font: " + missing + ": No such file or directory"},
      {Font::kDebianPath, missing, "font: " + missing + ": No such file or directory"},  // the override wins
  };
  for (const Case& c : cases) {
    if (c.env.empty()) ::unsetenv(Font::kEnvVariable);
    else ::setenv(Font::kEnvVariable, c.env.c_str(), 1);
    Font::SetPathOverride(c.override);  // also forgets the font loaded before
    EXPECT_EQ(Font::CandidatePaths(), std::vector<std::string>{c.override.empty() ? c.env : c.override});
    std::string error;
    EXPECT_EQ(Font::Default(error), nullptr) << c.error;
    EXPECT_EQ(error, c.error);
    LogCapture log;
    EXPECT_EQ(Font::Default(), nullptr);
  }
}

TEST_F(DefaultFontChoice, WithoutAChoiceTheDebianFontComesFirst) {
  ::unsetenv(Font::kEnvVariable);
  Font::SetPathOverride("");
  const std::vector<std::string> paths = Font::CandidatePaths();
  ASSERT_FALSE(paths.empty());
  EXPECT_EQ(paths.front(), Font::kDebianPath);
  std::string error;
  if (RealFontBytes()) {
    const Font* font = Font::Default(error);
    ASSERT_NE(font, nullptr) << error;
    EXPECT_EQ(font->path(), Font::kDebianPath);
    EXPECT_EQ(error, "");
  }
}

TEST(FontLoad, WhenNoFontLoadsTheLineGivesEveryPathWithItsReason) {
  TempFolder folder;
  std::ofstream(folder / "empty.ttf").flush();
  const std::string missing = (folder / "missing.ttf").string(), empty = (folder / "empty.ttf").string(),
                    dir = folder.path().string();
  std::string error;
  EXPECT_EQ(Font::LoadFirst({missing, dir, empty}, error), nullptr);
  EXPECT_EQ(error, "font: no usable font (" + missing + ": No such file or directory; " + dir +
                       ": it is a folder, not a file; " + empty +
                       ": it is empty); install fonts-wqy-microhei or set LOOPLINE_FONT to a .ttf, .ttc or .otf file");
  if (RealFontBytes()) {
    std::unique_ptr<Font> font = Font::LoadFirst({missing, Font::kDebianPath}, error);
    ASSERT_NE(font, nullptr) << error;
    EXPECT_EQ(font->path(), Font::kDebianPath);
  }
}

// The interface's words with the Debian font, as stb_truetype measured and drew them before the
// move to FreeType (its boxes at 24 px, advances to the thousandth of a pixel).
TEST(FontLoad, TheRealFontMeasuresAndDrawsTheInterfaceText) {
  REQUIRE_REAL_FONT();
  std::string error;
  std::unique_ptr<Font> font = Font::Load(Font::kDebianPath, error);
  ASSERT_NE(font, nullptr) << error;
  EXPECT_EQ(error, "");
  struct Case {
    char32_t c;
    float advance;
    int offsetX, offsetY, width, height;
  };
  const Case cases[] = {{U'等', 20.4715f, 1, -17, 19, 19}, {U'级', 20.4715f, 1, -17, 19, 19}, {U'千', 20.4715f, 1, -17, 19, 19}};
  for (const Case& c : cases) {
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
    EXPECT_GT(inked, 40) << static_cast<unsigned>(c.c);
  }
  EXPECT_NEAR(font->Measure("等级", 24.f), 2 * 20.4715f, 2e-3f);
  EXPECT_NEAR(font->Measure("千", 24.f), 20.4715f, 1e-3f);
  EXPECT_NEAR(font->Ascent(24.f), 19.172f, 1e-3f);
  EXPECT_NEAR(font->Descent(24.f), -4.828f, 1e-3f);
  EXPECT_NEAR(font->LineHeight(24.f), 24.f, 1e-3f);
}

TEST(FontLoad, RasterizeRefusesSizesNoTextHas) {
  REQUIRE_REAL_FONT();
  std::string error;
  std::unique_ptr<Font> font = Font::Load(Font::kDebianPath, error);
  ASSERT_NE(font, nullptr) << error;
  for (float size : {0.f, -24.f, std::nanf(""), INFINITY, Font::kMaxRasterHeight + 1.f}) {
    const GlyphBitmap bitmap = font->Rasterize(U'等', size);
    EXPECT_EQ(bitmap.width, 0) << size;
    EXPECT_TRUE(bitmap.pixels.empty()) << size;
  }
  EXPECT_GT(font->Rasterize(U'等', Font::kMaxRasterHeight).width, 0);
}

// A font whose line is one unit tall makes every glyph thousands of lines big: at 24 px "等" would
// be a 49 000-pixel square, gigabytes of coverage. It loads, but such glyphs draw blank.
TEST(FontLoad, GlyphsFarBiggerThanTheLineDrawBlank) {
  REQUIRE_REAL_FONT();
  std::string bytes = *real;
  Put16(bytes, TableStart(bytes, "hhea") + 4, 1);  // ascender
  Put16(bytes, TableStart(bytes, "hhea") + 6, 0);  // descender
  std::string error;
  std::unique_ptr<Font> font = Font::LoadFromMemory(bytes, "one-unit-line.ttc", error);
  ASSERT_NE(font, nullptr) << error;
  const GlyphBitmap bitmap = font->Rasterize(U'等', 24.f);
  EXPECT_EQ(bitmap.width, 0);
  EXPECT_TRUE(bitmap.pixels.empty());
  EXPECT_GT(font->Metrics(U'等', 24.f).advance, 1000.f);
}

// A page smaller than a glyph used to take the glyph's rows past its end.
TEST(GlyphAtlasPage, AGlyphBiggerThanThePageIsKeptBlankAndReported) {
  REQUIRE_REAL_FONT();
  std::string error;
  std::unique_ptr<Font> font = Font::Load(Font::kDebianPath, error);
  ASSERT_NE(font, nullptr) << error;
  LogCapture log;
  GlyphAtlas atlas(*font, 16);
  const AtlasGlyph& glyph = atlas.Get(U'等', 96);
  EXPECT_EQ(glyph.size, glm::vec2(0.f));
  EXPECT_GT(glyph.advance, 80.f);
  atlas.Get(U'等', 96);  // cached: reported once
  ASSERT_EQ(log.errors().size(), 1u);
  EXPECT_EQ(log.errors()[0], "text: glyph U+7B49 at 96 px is 74x75 pixels, more than the 16 px page; drawn blank");
  EXPECT_GT(atlas.Get(U'.', 8).size.x, 0.f);  // small glyphs still fit
}

}  // namespace
}  // namespace engine
