#pragma once
// The GPU copy of the GlyphAtlas page: a one-channel texture that takes the atlas's dirty rows
// before each text draw. Owned by the Renderer, shared by world labels and the interface.

namespace engine {

class GlyphAtlas;

class GlyphTexture {
 public:
  GlyphTexture() = default;
  ~GlyphTexture();
  GlyphTexture(const GlyphTexture&) = delete;
  GlyphTexture& operator=(const GlyphTexture&) = delete;

  // Uploads what changed and binds the texture to `unit`.
  void Bind(GlyphAtlas& atlas, int unit);

 private:
  unsigned _texture = 0;
  int _size = 0;
};

}  // namespace engine
