/*
 * Turns a font file's bytes into a checked Font and answers size, kerning and bitmap questions
 * from it. Files go through Open and memory through LoadFromMemory; both meet in FromBytes, which
 * checks the table directory, opens a FontFace over the stored bytes and refuses a font whose line
 * has no height. Default() keeps one shared result, success or failure, until SetPathOverride()
 * drops it. Measuring fetches glyph numbers in font units through the GlyphFor cache and
 * multiplies them by Scale().
 */
#include "platform/text/Font.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>

#include <fmt/format.h>

#include "platform/app/AtomicFile.h"
#include "platform/core/Log.h"
#include "platform/text/FontFace.h"
#include "platform/text/Utf8.h"

namespace engine {

namespace {

// Without a chosen font, these are tried in order: Debian's fonts-wqy-microhei (the one the
// interface is laid out with), then two other Debian CJK fonts that also have "等级" and "千".
constexpr const char* kSystemPaths[] = {
    Font::kDebianPath,
    "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",             // fonts-wqy-zenhei
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",  // fonts-noto-cjk
};
constexpr float kMaxInkLines = 4.f;  // a glyph's ink past four lines either way is a broken font's, not text
// Reads four bytes, highest first: 00 01 00 00 gives 0x00010000. There is no bounds check, so the
// caller must have proved that at + 4 lies within the bytes. Going through unsigned char keeps
// bytes from 0x80 up from being sign-extended.
std::uint32_t ReadU32(std::string_view bytes, std::size_t at) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
  return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

// The array has five elements because the literal carries a terminating zero, which is left out of
// the tag: "glyf" becomes 0x676C7966.
std::uint32_t Tag(const char (&name)[5]) {
  return ReadU32(std::string_view(name, 4), 0);
}

std::string TagName(std::uint32_t tag) {
  std::string name;
  for (int shift = 24; shift >= 0; shift -= 8) {
    const char c = static_cast<char>((tag >> shift) & 0xFF);
    // A damaged file can hold any byte in a tag, so unprintable ones become '?' to keep the error
    // one readable line.
    name += (c >= 0x20 && c < 0x7F) ? c : '?';
  }
  return name;
}

// The reason `bytes` cannot be face 0 of a TrueType/OpenType font or collection judged by its
// header and table directory, or "" when every table of face 0 lies inside the file. FreeType
// drops tables that run past the end of the file and carries on, so a cut-short copy would
// otherwise load and draw nothing.
std::string TableDirectoryFault(std::string_view bytes) {
  const std::size_t size = bytes.size();
  if (size == 0) return "it is empty";
  constexpr const char* kNotAFont = "it is not a TrueType or OpenType font, nor a collection of them";
  // Twelve bytes hold the header of a single font, and every later "size - 12" relies on this
  // check not to wrap below zero.
  if (size < 12) return kNotAFont;
  std::size_t directory = 0;
  if (ReadU32(bytes, 0) == Tag("ttcf")) {
    if (size < 16 || ReadU32(bytes, 8) == 0) return "its collection header is cut short or lists no fonts";
    directory = ReadU32(bytes, 12);
    // Leaves room for the 12-byte font header at `directory`, so the two reads below stay in
    // bounds and size - records cannot wrap.
    if (directory > size - 12)
      return fmt::format("its first font starts at byte {}, past the end of the file ({} bytes)", directory, size);
  }
  const std::uint32_t version = ReadU32(bytes, directory);
  if (version != 0x00010000u && version != Tag("true") && version != Tag("OTTO")) return kNotAFont;
  // The table count is the upper half of these four bytes: 0x00110100 gives 17 tables, whose
  // records then need 17 * 16 = 272 bytes.
  const std::size_t tables = ReadU32(bytes, directory + 4) >> 16;
  const std::size_t records = directory + 12;
  if (tables == 0) return "its table directory is empty";
  if (tables * 16 > size - records)
    return fmt::format("its table directory ({} tables) runs past the end of the file ({} bytes)", tables, size);
  bool outlines = false;
  for (std::size_t i = 0; i < tables; ++i) {
    const std::size_t record = records + 16 * i;
    const std::uint32_t tag = ReadU32(bytes, record);
    const std::uint32_t offset = ReadU32(bytes, record + 8), length = ReadU32(bytes, record + 12);
    // Compares by subtraction because offset + length could wrap in 32 bits: 0xFFFFFFF0 + 0x20
    // would come out as 0x10 and pass. Testing the offset first keeps size - offset from wrapping.
    if (offset > size || length > size - offset)
      return fmt::format("its '{}' table (bytes {} to {}) runs past the end of the file ({} bytes)", TagName(tag),
                         offset, std::uint64_t{offset} + length, size);
    outlines = outlines || tag == Tag("glyf") || tag == Tag("CFF ") || tag == Tag("CFF2");
  }
  // FreeType opens a font without outlines and then draws every glyph blank.
  if (!outlines) return "it has no glyph outlines (no 'glyf', 'CFF ' or 'CFF2' table)";
  return "";
}

// A static inside a function is built on first use, so the override can be set even while other
// globals are still being initialised.
std::string& PathOverride() {
  static std::string path;
  return path;
}

// `tried` is separate from `font` so that a failed load is remembered too, and its message
// repeated without reading the files again.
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

Font::Font() = default;
// Defined here, where FontFace is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
Font::~Font() = default;

std::unique_ptr<Font> Font::Load(const std::string& path, std::string& error) {
  std::unique_ptr<Font> font = Open(path, error);
  if (!font) error = fmt::format("font: {}: {}", path, error);
  return font;
}

std::unique_ptr<Font> Font::LoadFromMemory(std::string bytes, const std::string& name, std::string& error) {
  std::unique_ptr<Font> font = FromBytes(std::move(bytes), name, error);
  if (!font) error = fmt::format("font: {}: {}", name, error);
  return font;
}

// Each path gets a fresh reason, joined as "a.ttf: why; b.ttf: why". On success `error` is left
// untouched, even if earlier paths failed.
std::unique_ptr<Font> Font::LoadFirst(const std::vector<std::string>& paths, std::string& error) {
  std::string reasons;
  for (const std::string& path : paths) {
    std::string reason;
    if (std::unique_ptr<Font> font = Open(path, reason)) return font;
    reasons += fmt::format("{}{}: {}", reasons.empty() ? "" : "; ", path, reason);
  }
  error = fmt::format("font: no usable font ({}); install fonts-wqy-microhei or set {} to a .ttf, .ttc or .otf file",
                      reasons, kEnvVariable);
  return nullptr;
}

std::unique_ptr<Font> Font::Open(const std::string& path, std::string& reason) {
  std::optional<std::string> bytes = AtomicFile::ReadAll(path, AtomicFile::kFontLimit, &reason);
  if (!bytes) return nullptr;
  return FromBytes(std::move(*bytes), path, reason);
}

std::unique_ptr<Font> Font::FromBytes(std::string bytes, const std::string& name, std::string& reason) {
  auto fail = [&](std::string why) {
    reason = std::move(why);
    return nullptr;
  };
  if (std::string fault = TableDirectoryFault(bytes); !fault.empty()) return fail(fault);

  // The constructor is private, so std::make_unique cannot call it.
  std::unique_ptr<Font> font(new Font());
  font->_path = name;
  font->_data = std::move(bytes);
  // Opens from _data, not from the parameter: the face goes on reading these bytes, so they must
  // already be in their final place and must not be changed afterwards.
  font->_face = FontFace::Open(font->_data, reason);
  if (!font->_face) return nullptr;
  const FontFace& face = *font->_face;
  // Scale() divides by this difference, so it must be positive. The descender is negative and adds
  // to the height: 900 - (-200) = 1100.
  if (face.ascender() - face.descender() <= 0)
    return fail(fmt::format("its ascent ({}) and descent ({}) leave a line no height", face.ascender(),
                            face.descender()));
  return font;
}

std::vector<std::string> Font::CandidatePaths() {
  if (std::string chosen = ChosenPath(); !chosen.empty()) return {chosen};
  return {std::begin(kSystemPaths), std::end(kSystemPaths)};
}

// The override wins over the environment variable, and a variable set to an empty string counts as
// not set.
std::string Font::ChosenPath() {
  if (!PathOverride().empty()) return PathOverride();
  if (const char* env = std::getenv(kEnvVariable); env && *env) return env;
  return {};
}

// Resetting the slot destroys the shared font, so pointers and references obtained earlier through
// Default() must no longer be used.
void Font::SetPathOverride(std::string path) {
  PathOverride() = std::move(path);
  DefaultSlot() = DefaultFont{};
}

const Font* Font::Default(std::string& error) {
  DefaultFont& slot = DefaultSlot();
  if (!slot.tried) {
    // Marked before loading, so a failure is not retried on every call.
    slot.tried = true;
    const char* env = std::getenv(kEnvVariable);
    std::string reason;
    // The same precedence as ChosenPath(), spelled out because the message for a path from the
    // environment also names the variable.
    if (!PathOverride().empty()) {
      slot.font = Load(PathOverride(), slot.error);
    } else if (env && *env) {
      slot.font = Open(env, reason);
      if (!slot.font) slot.error = fmt::format("font: {} (named by {}): {}", env, kEnvVariable, reason);
    } else {
      // No path was chosen here, so CandidatePaths() yields the system list.
      slot.font = LoadFirst(CandidatePaths(), slot.error);
    }
    if (slot.font) slot.error.clear();
  }
  error = slot.error;
  return slot.font.get();
}

const Font* Font::Default() {
  // Stays set for the whole run, so callers can ask every frame and log one line at most, even
  // after the override changes.
  static bool reported = false;
  std::string error;
  const Font* font = Default(error);
  if (!font && !reported) {
    reported = true;
    Log::Error(error);
  }
  return font;
}

// A missing code point is cached as well, with index 0 and that glyph's metrics. Though const,
// this writes to the cache, so calls on one Font must not overlap across threads.
const Font::Glyph& Font::GlyphFor(char32_t codePoint) const {
  auto it = _glyphs.find(codePoint);
  if (it != _glyphs.end()) return it->second;
  Glyph glyph;
  glyph.index = _face->GlyphIndex(codePoint);
  glyph.advance = _face->Advance(glyph.index);
  glyph.bearingX = _face->BearingX(glyph.index);
  return _glyphs.emplace(codePoint, glyph).first->second;
}

// Pixels per font unit. With ascender 900 and descender -200, a 44 px line gives 44 / 1100 = 0.04,
// so an advance of 500 units is 20 px.
float Font::Scale(float pixelHeight) const {
  // As tall as the line from ascent to descent, the way layout sizes text.
  return pixelHeight / static_cast<float>(_face->ascender() - _face->descender());
}

bool Font::HasGlyph(char32_t codePoint) const { return GlyphFor(codePoint).index != 0; }

float Font::Ascent(float pixelHeight) const {
  return static_cast<float>(_face->ascender()) * Scale(pixelHeight);
}

float Font::Descent(float pixelHeight) const {
  return static_cast<float>(_face->descender()) * Scale(pixelHeight);
}

float Font::LineHeight(float pixelHeight) const {
  return static_cast<float>(_face->lineHeight()) * Scale(pixelHeight);
}

GlyphMetrics Font::Metrics(char32_t codePoint, float pixelHeight) const {
  const Glyph& glyph = GlyphFor(codePoint);
  const float scale = Scale(pixelHeight);
  return GlyphMetrics{static_cast<float>(glyph.advance) * scale, static_cast<float>(glyph.bearingX) * scale};
}

float Font::Kerning(char32_t left, char32_t right, float pixelHeight) const {
  return static_cast<float>(_face->Kerning(GlyphFor(left).index, GlyphFor(right).index)) * Scale(pixelHeight);
}

float Font::Measure(std::string_view utf8, float pixelHeight) const {
  float widest = 0.f, line = 0.f;
  char32_t previous = 0;
  // No increment here: Utf8::Next moves `i` past the bytes it read.
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t c = Utf8::Next(utf8, i);
    if (c == U'\n') {
      widest = std::max(widest, line);
      line = 0.f;
      // Zero means no left neighbour, so kerning is not applied across a line break.
      previous = 0;
      continue;
    }
    if (previous) line += Kerning(previous, c, pixelHeight);
    line += Metrics(c, pixelHeight).advance;
    previous = c;
  }
  // The last line has no '\n' after it to fold it into `widest`, so it is compared here.
  return std::max(widest, line);
}

// Counting bytes is enough, since UTF-8 never uses the '\n' byte inside a longer sequence. Empty
// text is one line, and "a\n" is two.
int Font::LineCount(std::string_view utf8) const {
  int lines = 1;
  for (char c : utf8)
    if (c == '\n') ++lines;
  return lines;
}

GlyphBitmap Font::Rasterize(char32_t codePoint, float pixelHeight) const {
  // Written as a negated range so that NaN, which fails both comparisons, is refused too.
  if (!(pixelHeight > 0.f && pixelHeight <= kMaxRasterHeight)) return {};
  return _face->Rasterize(GlyphFor(codePoint).index, pixelHeight, kMaxInkLines * pixelHeight);
}

}  // namespace engine
