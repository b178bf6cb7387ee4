#include "platform/render/UiRenderer.h"

#include <array>
#include <cstddef>
#include <set>

#include "platform/core/Log.h"
#include "platform/render/Gl.h"
#include "platform/render/GlyphTexture.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/TextLayout.h"
#include "platform/text/GlyphAtlas.h"

namespace engine {

namespace {

void PushQuad(std::vector<UiVertex>& out, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax,
              glm::vec4 color, glm::vec4 params) {
  const glm::vec2 size = max - min;
  const UiVertex a{min, uvMin, color, size, params};
  const UiVertex b{{max.x, min.y}, {uvMax.x, uvMin.y}, color, size, params};
  const UiVertex c{max, uvMax, color, size, params};
  const UiVertex d{{min.x, max.y}, {uvMin.x, uvMax.y}, color, size, params};
  out.insert(out.end(), {a, b, c, a, c, d});
}

}  // namespace

UiRenderer::~UiRenderer() {
  if (_vao) glDeleteVertexArrays(1, &_vao);
  if (_buffer) glDeleteBuffers(1, &_buffer);
}

int UiRenderer::SpriteIndex(const std::string& name) {
  static const std::array<const char*, 10> kNames = {"circle", "ring", "star", "arrow", "check",
                                                     "cross",  "plus", "coin", "diamond", "hand"};
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (name == kNames[i]) return static_cast<int>(i);
  return -1;
}

void UiRenderer::BuildVertices(const UiDrawList& list, GlyphAtlas* atlas, std::vector<UiVertex>& out) {
  static std::set<std::string> reported;  // each unknown sprite name is reported once a run
  thread_local std::vector<GlyphQuad> glyphs;  // kept between calls: a steady interface lays out without allocating
  for (const UiDrawItem& item : list.items) {
    if (item.kind == UiDrawItem::Kind::Quad) {
      const UiQuad& q = item.quad;
      if (q.max.x <= q.min.x || q.max.y <= q.min.y || q.color.a <= 0.f) continue;
      float kind = 0.f;
      if (!q.sprite.empty()) {
        const int sprite = SpriteIndex(q.sprite);
        if (sprite >= 0)
          kind = kFirstSpriteKind + static_cast<float>(sprite);
        else if (reported.insert(q.sprite).second)
          Log::Errorf("render: no sprite named '{}', drawing a plain quad", q.sprite);
      }
      const glm::vec4 params(kind, static_cast<float>(q.fill), q.fill == FillMethod::None ? 1.f : q.fillAmount,
                             q.cornerRadius);
      PushQuad(out, q.min, q.max, glm::vec2(0.f), glm::vec2(1.f), q.color, params);
    } else if (atlas && !item.text.text.empty() && item.text.color.a > 0.f) {
      const UiText& t = item.text;
      glyphs.clear();
      const unsigned generation = atlas->generation();
      TextLayout::Layout(*atlas, t.text, t.size, t.min, t.max, t.align, glyphs);
      if (atlas->generation() != generation) {  // the page started over under us: lay out again
        glyphs.clear();
        TextLayout::Layout(*atlas, t.text, t.size, t.min, t.max, t.align, glyphs);
      }
      for (const GlyphQuad& g : glyphs)
        PushQuad(out, g.min, g.max, g.uvMin, g.uvMax, t.color, glm::vec4(kGlyphKind, 0.f, 1.f, 0.f));
    }
  }
}

void UiRenderer::Draw(const UiDrawList& list, GlyphAtlas* atlas, GlyphTexture* glyphs, ShaderProgram& shader,
                      glm::vec2 windowSize, float pixelRatio) {
  _vertices.clear();
  BuildVertices(list, atlas, _vertices);
  if (_vertices.empty()) return;
  if (!_vao) {
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_buffer);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _buffer);
    const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    const auto attribute = [&](GLuint index, GLint components, std::size_t offset) {
      glEnableVertexAttribArray(index);
      glVertexAttribPointer(index, components, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
    };
    attribute(0, 2, offsetof(UiVertex, position));
    attribute(1, 2, offsetof(UiVertex, uv));
    attribute(2, 4, offsetof(UiVertex, color));
    attribute(3, 2, offsetof(UiVertex, size));
    attribute(4, 4, offsetof(UiVertex, params));
  }
  glBindVertexArray(_vao);
  glBindBuffer(GL_ARRAY_BUFFER, _buffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(UiVertex)), _vertices.data(),
               GL_STREAM_DRAW);
  shader.Use();
  if (atlas && glyphs) glyphs->Bind(*atlas, 0);
  shader.Set("uAtlas", 0);
  shader.Set("uScreen", windowSize);
  shader.Set("uPixel", 1.f / (pixelRatio > 0.f ? pixelRatio : 1.f));
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_vertices.size()));
}

}  // namespace engine
