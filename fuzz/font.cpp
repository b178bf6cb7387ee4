// Fuzz target for the font loader: the input is a font file's bytes. Whatever they are, loading
// either fails with one line naming the file, or gives a font that measures, rasterises and fills a
// small glyph page without a fault. Seeds: fuzz/corpus/font/ (see its README).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/text/Font.h"
#include "platform/text/GlyphAtlas.h"

namespace {

constexpr std::string_view kName = "fuzz.ttf";  // stands for the file in the error line

void Check(bool holds) {
  if (!holds) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {  // the glyph page reports oversized glyphs; keep the fuzzer's output readable
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    return true;
  }();
  (void)quiet;

  std::string error;
  std::unique_ptr<engine::Font> font =
      engine::Font::LoadFromMemory(std::string(reinterpret_cast<const char*>(data), size), std::string(kName), error);
  if (!font) {
    Check(error.starts_with("font: " + std::string(kName) + ": "));
    Check(error.find_first_of("\r\n") == std::string::npos);
    return 0;
  }
  Check(error.empty());

  // The interface's words and a few glyphs the font may lack, at the sizes the game draws.
  const std::u32string_view glyphs = U"等级千MAX0.+ \uFFFD\U0001F4B0";
  for (float size : {12.f, 24.f, 96.f}) {
    (void)font->Ascent(size);
    (void)font->Descent(size);
    (void)font->LineHeight(size);
    (void)font->Measure("等级 3\n1.5千 MAX", size);
    char32_t previous = 0;
    for (char32_t c : glyphs) {
      (void)font->HasGlyph(c);
      (void)font->Metrics(c, size);
      if (previous) (void)font->Kerning(previous, c, size);
      const engine::GlyphBitmap bitmap = font->Rasterize(c, size);
      Check(bitmap.pixels.size() == static_cast<std::size_t>(bitmap.width) * static_cast<std::size_t>(bitmap.height));
      previous = c;
    }
  }
  engine::GlyphAtlas atlas(*font, 64);  // small, so page resets and oversized glyphs are reached
  for (char32_t c : glyphs) {
    (void)atlas.Get(c, 24);
    (void)atlas.Get(c, 96);
  }
  return 0;
}
