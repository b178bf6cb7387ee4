#pragma once
// Draws a UiDrawList over the 3D scene in one pass: plain and rounded quads, fill amounts,
// procedural sprites, turned quads and text, all in window pixels, in the list's order. The sprites
// are signed-distance shapes baked once into a mipmapped atlas, so a sprite costs the software
// rasteriser one texture read a pixel, like a plain quad. Building the vertices is
// CPU work (BuildVertices, tested headless); Draw() uploads and issues one call. The Renderer owns it.

#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/ui/UiDrawList.h"

namespace engine {

class GlyphAtlas;
class GlyphTexture;
class ShaderProgram;

struct UiVertex {
  glm::vec2 position{0.f};  // window pixels, y down
  glm::vec2 uv{0.f};
  glm::vec4 color{1.f};
  glm::vec2 size{0.f};      // the quad's pixel size (rounded corners, sprites)
  glm::vec4 params{0.f};    // kind (0 quad, 1 glyph, 2+ sprite), fill method, fill amount, corner radius
};

class UiRenderer {
 public:
  static constexpr float kGlyphKind = 1.f;
  static constexpr float kFirstSpriteKind = 2.f;
  static constexpr int kSpriteCell = 128;     // atlas pixels a sprite: sharp up to about this size on screen
  static constexpr int kSpritePadding = 8;    // clear pixels round each shape, so mip levels keep to their cell
  static constexpr int kSpriteMipLevels = 3;  // down to 16-pixel cells, where the padding is one pixel
  static constexpr int kAtlasColumns = 8;

  UiRenderer() = default;
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  // The built-in sprite shapes by name (the table in docs/sprites.md); −1 for a name that has none.
  static int SpriteIndex(const std::string& name);
  // Two triangles per quad and per glyph; text without an atlas (no font) is skipped.
  static void BuildVertices(const UiDrawList& list, GlyphAtlas* atlas, std::vector<UiVertex>& out);

  void Draw(const UiDrawList& list, GlyphAtlas* atlas, GlyphTexture* glyphs, ShaderProgram& shader,
            glm::vec2 windowSize, float pixelRatio);
  std::size_t lastVertexCount() const { return _vertices.size(); }

 private:
  void PrepareBuffers();
  // Draws every sprite into the atlas texture (once a GL context); false with a one-line error.
  bool BakeSprites(std::string& error);

  std::vector<UiVertex> _vertices;
  unsigned _vao = 0, _buffer = 0;
  unsigned _sprites = 0;  // the sprite atlas texture
  bool _bakeFailed = false;
};

}  // namespace engine
