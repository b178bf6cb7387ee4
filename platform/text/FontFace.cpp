/*
 * Reads and draws glyphs through FreeType. Open starts a library and an in-memory face, insists on
 * scalable outlines and a Unicode character map, and copies the vertical metrics; the lookups then
 * answer in font units, with 0 where FreeType reports an error. Rasterize is the one method that
 * sizes the face, and that size is remembered in State between calls. BearingX and Rasterize both
 * load into the face's single glyph slot, so a face can serve only one call at a time.
 */
#include "platform/text/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_ADVANCES_H

#include <cmath>
#include <cstddef>
#include <cstring>

#include <fmt/format.h>

namespace engine {

struct FontFace::State {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  float rasterHeight = 0.f;  // the pixel height the face is sized for, 0: not sized yet

  // The face goes first: FT_Done_FreeType also frees the faces still open in its library, and
  // FT_Done_Face would then work on freed memory. The null checks cover an Open that stopped
  // halfway.
  ~State() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

namespace {

constexpr FT_Int32 kOutlineLoad = FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP;  // unhinted outlines, as laid out

// FreeType's own names for its error codes, built from its error list (fterrors.h is made to be
// included this way).
struct FreeTypeError {
  int code;
  const char* message;
};
#undef FTERRORS_H_
// Each list entry becomes one {code, text} initialiser, and the end macro adds a null-text entry
// that FreeTypeReason skips. The guard is undefined above because FreeType's main header may
// already have included the list.
#define FT_ERRORDEF(e, v, s) {v, s},
#define FT_ERROR_START_LIST {
#define FT_ERROR_END_LIST {0, nullptr}};
constexpr FreeTypeError kFreeTypeErrors[] =
#include FT_ERRORS_H

std::string FreeTypeReason(FT_Error code) {
  for (const FreeTypeError& e : kFreeTypeErrors)
    if (e.message && e.code == code) return e.message;
  return fmt::format("error {}", code);
}

}  // namespace

FontFace::FontFace() : _state(std::make_unique<State>()) {}
FontFace::~FontFace() = default;

std::unique_ptr<FontFace> FontFace::Open(std::string_view bytes, std::string& reason) {
  auto fail = [&](std::string why) {
    reason = std::move(why);
    return nullptr;
  };
  std::unique_ptr<FontFace> face(new FontFace());
  State& state = *face->_state;
  if (FT_Error e = FT_Init_FreeType(&state.library)) return fail("FreeType cannot start: " + FreeTypeReason(e));
  if (FT_Error e = FT_New_Memory_Face(state.library, reinterpret_cast<const FT_Byte*>(bytes.data()),
                                      static_cast<FT_Long>(bytes.size()), 0, &state.face)) {
    // Leaves nothing for ~State to release twice; the library is still freed there.
    state.face = nullptr;
    return fail("FreeType cannot read it: " + FreeTypeReason(e));
  }
  if (!FT_IS_SCALABLE(state.face)) return fail("it has only bitmap glyphs, no outlines");
  if (FT_Select_Charmap(state.face, FT_ENCODING_UNICODE) != 0) return fail("it has no Unicode character map");
  face->_ascender = state.face->ascender;
  face->_descender = state.face->descender;
  face->_lineHeight = state.face->height;
  return face;
}

unsigned FontFace::GlyphIndex(char32_t codePoint) const { return FT_Get_Char_Index(_state->face, codePoint); }

int FontFace::Advance(unsigned glyph) const {
  FT_Fixed advance = 0;
  if (FT_Get_Advance(_state->face, glyph, FT_LOAD_NO_SCALE, &advance) != 0) return 0;
  return static_cast<int>(advance);
}

// FT_LOAD_NO_SCALE gives font units and leaves the face's pixel size alone, so rasterHeight stays
// true.
int FontFace::BearingX(unsigned glyph) const {
  if (glyph == 0 || FT_Load_Glyph(_state->face, glyph, FT_LOAD_NO_SCALE) != 0) return 0;
  return static_cast<int>(_state->face->glyph->metrics.horiBearingX);
}

int FontFace::Kerning(unsigned left, unsigned right) const {
  FT_Face face = _state->face;
  if (!FT_HAS_KERNING(face)) return 0;
  FT_Vector kern{};
  if (FT_Get_Kerning(face, left, right, FT_KERNING_UNSCALED, &kern) != 0) return 0;
  return static_cast<int>(kern.x);
}

GlyphBitmap FontFace::Rasterize(unsigned glyph, float pixelHeight, float maxInk) const {
  GlyphBitmap bitmap;
  FT_Face face = _state->face;
  if (_state->rasterHeight != pixelHeight) {
    FT_Size_RequestRec request{};
    request.type = FT_SIZE_REQUEST_TYPE_REAL_DIM;  // ascent to descent, as Font::Scale() measures
    // 24 px becomes 1536.
    request.height = std::lround(pixelHeight * 64.f);  // 26.6 fixed point
    if (FT_Request_Size(face, &request) != 0) {
      // A height of 0 matches no valid request, so the next call sizes the face again.
      _state->rasterHeight = 0.f;
      return bitmap;
    }
    _state->rasterHeight = pixelHeight;
  }
  if (FT_Load_Glyph(face, glyph, kOutlineLoad) != 0) return bitmap;
  FT_GlyphSlot slot = face->glyph;
  if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return bitmap;
  FT_BBox box{};
  // The control box also encloses off-curve points, so it can be larger than the ink but not
  // smaller. It is tested before rendering, which would allocate the bitmap. A maxInk of 96 px
  // gives a limit of 6144.
  FT_Outline_Get_CBox(&slot->outline, &box);
  const double limit = maxInk * 64.0;  // 26.6, like the box
  if (double(box.xMax) - double(box.xMin) > limit || double(box.yMax) - double(box.yMin) > limit) return bitmap;
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return bitmap;
  const FT_Bitmap& rendered = slot->bitmap;
  if (rendered.pixel_mode != FT_PIXEL_MODE_GRAY || rendered.width == 0 || rendered.rows == 0) return bitmap;
  bitmap.width = static_cast<int>(rendered.width);
  bitmap.height = static_cast<int>(rendered.rows);
  bitmap.offsetX = slot->bitmap_left;
  // bitmap_top counts upwards from the baseline: 18 becomes -18.
  bitmap.offsetY = -slot->bitmap_top;
  bitmap.pixels.resize(static_cast<std::size_t>(bitmap.width) * bitmap.height);
  const int pitch = rendered.pitch;
  for (int row = 0; row < bitmap.height; ++row) {
    // A negative pitch means the rows are stored bottom up: with 3 rows and a pitch of -8, row 0
    // is read at byte 16.
    const unsigned char* source =
        pitch >= 0 ? rendered.buffer + static_cast<std::ptrdiff_t>(row) * pitch
                   : rendered.buffer + static_cast<std::ptrdiff_t>(bitmap.height - 1 - row) * -pitch;
    std::memcpy(&bitmap.pixels[static_cast<std::size_t>(row) * bitmap.width], source, rendered.width);
  }
  return bitmap;
}

}  // namespace engine
