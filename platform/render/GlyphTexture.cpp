/*
 * Keeps a GL texture in step with the glyph atlas at bind time: a missing or resized texture gets
 * new storage, then the atlas's dirty rows are uploaded and marked clean.
 */
#include "platform/render/GlyphTexture.h"

#include "platform/render/Gl.h"
#include "platform/text/GlyphAtlas.h"

namespace engine {

GlyphTexture::~GlyphTexture() {
  if (_texture) glDeleteTextures(1, &_texture);
}

void GlyphTexture::Bind(GlyphAtlas& atlas, int unit) {
  glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
  if (!_texture || _size != atlas.size()) {
    if (!_texture) glGenTextures(1, &_texture);
    glBindTexture(GL_TEXTURE_2D, _texture);
    _size = atlas.size();
    // New storage has no defined content, so the atlas must report the rows it needs as dirty.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, _size, _size, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }
  glBindTexture(GL_TEXTURE_2D, _texture);
  if (atlas.dirtyEnd() > atlas.dirtyBegin()) {
    // Rows are packed bytes; the default alignment of 4 would skew widths that aren't multiples of
    // four.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const int rows = atlas.dirtyEnd() - atlas.dirtyBegin();
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, atlas.dirtyBegin(), _size, rows, GL_RED, GL_UNSIGNED_BYTE,
                    atlas.pixels().data() + static_cast<std::size_t>(atlas.dirtyBegin()) * _size);
    atlas.ClearDirty();
  }
}

}  // namespace engine
