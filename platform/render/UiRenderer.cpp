/*
 * Turns a UI draw list into six vertices per quad or glyph and draws them with one call. Draw()
 * prepares the vertex array on its first call, bakes the sprite atlas unless that was already done
 * or has failed, then has BuildVertices() fill _vertices and uploads the result. The names in
 * kNames, the shape ids in the bake shader and the atlas cells share one numbering, so a name
 * leads to an index, a vertex kind and a cell. BakeSprites() borrows _vertices and the same vertex
 * array, so it has to run after PrepareBuffers() and before the frame's vertices are built.
 */
#include "platform/render/UiRenderer.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <set>

#include <glm/trigonometric.hpp>

#include "platform/core/Log.h"
#include "platform/render/Gl.h"
#include "platform/render/GlslHeader.h"
#include "platform/render/GlyphTexture.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/TextLayout.h"
#include "platform/text/GlyphAtlas.h"

namespace engine {

namespace {

// Bakes the sprites into their atlas, one cell each: every shape is a signed-distance function,
// painted in layers for the coloured ones, with a one-pixel soft edge. The output is premultiplied
// so the mip levels average colours correctly.
const char* kBakeVertex = LOOPLINE_GLSL_HEADER R"(
layout(location = 0) in vec2 aPosition;  // atlas pixels, from the top
layout(location = 1) in vec2 aUv;
layout(location = 3) in vec2 aSize;
layout(location = 4) in vec4 aParams;
uniform vec2 uScreen;
out vec2 vUv;
out vec2 vSize;
out vec4 vParams;
void main() {
  vUv = aUv;
  vSize = aSize;
  vParams = aParams;
  gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// main() turns uv into sprite units with 0 at the centre and y up. In a 128-pixel cell with uScale
// 56, uv 0 to 1 gives about −1.14 to 1.14, so a circle of radius 1 leaves 8 clear pixels on each
// side. The id is the vertex kind less 2, rounded because it arrives as an interpolated float.
// Cover() turns a distance into opacity: 1 from half a pixel inside the edge, 0.5 on it, 0 from
// half a pixel outside. An id that neither Sprite() nor Shape() tests for, such as 10 (rounded),
// ends as a full square.
const char* kBakeFragment = LOOPLINE_GLSL_HEADER R"(
uniform float uScale;  // atlas pixels per sprite unit
in vec2 vUv;
in vec2 vSize;
in vec4 vParams;
out vec4 outColor;
const float PI = 3.14159265;
float gScale;  // atlas pixels per sprite unit: distances in units times this are pixels
float Box(vec2 p, vec2 halfSize, float r) {  // signed distance, negative inside
  vec2 q = abs(p) - (halfSize - r);
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
float Segment(vec2 p, vec2 a, vec2 b) {
  vec2 pa = p - a, ba = b - a;
  return length(pa - ba * clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0));
}
float Rhombus(vec2 p, vec2 halfSize) {  // standing on a point
  p = abs(p);
  return (p.x * halfSize.y + p.y * halfSize.x - halfSize.x * halfSize.y) / length(halfSize);
}
float Triangle(vec2 p, vec2 p0, vec2 p1, vec2 p2) {  // exact signed distance to a triangle
  vec2 e0 = p1 - p0, e1 = p2 - p1, e2 = p0 - p2;
  vec2 v0 = p - p0, v1 = p - p1, v2 = p - p2;
  vec2 q0 = v0 - e0 * clamp(dot(v0, e0) / dot(e0, e0), 0.0, 1.0);
  vec2 q1 = v1 - e1 * clamp(dot(v1, e1) / dot(e1, e1), 0.0, 1.0);
  vec2 q2 = v2 - e2 * clamp(dot(v2, e2) / dot(e2, e2), 0.0, 1.0);
  float s = sign(e0.x * e2.y - e0.y * e2.x);
  vec2 d = min(min(vec2(dot(q0, q0), s * (v0.x * e0.y - v0.y * e0.x)), vec2(dot(q1, q1), s * (v1.x * e1.y - v1.y * e1.x))),
               vec2(dot(q2, q2), s * (v2.x * e2.y - v2.y * e2.x)));
  return -sqrt(d.x) * sign(d.y);
}
const vec2 kRock[7] = vec2[7](vec2(-0.95, -0.45), vec2(-0.45, -0.82), vec2(0.5, -0.8), vec2(0.96, -0.25),
                              vec2(0.72, 0.5), vec2(0.05, 0.85), vec2(-0.7, 0.5));
float Rock(vec2 p) {  // a seven-sided boulder, flatter at the bottom
  float d = dot(p - kRock[0], p - kRock[0]), s = 1.0;
  for (int i = 0, j = 6; i < 7; j = i, ++i) {
    vec2 e = kRock[j] - kRock[i], w = p - kRock[i];
    vec2 b = w - e * clamp(dot(w, e) / dot(e, e), 0.0, 1.0);
    d = min(d, dot(b, b));
    bvec3 c = bvec3(p.y >= kRock[i].y, p.y < kRock[j].y, e.x * w.y > e.y * w.x);
    if (all(c) || all(not(c))) s = -s;
  }
  return s * sqrt(d);
}
float Arc(vec2 p, float r, float halfAngle, float w) {  // an arc about the up direction, round caps
  float a = atan(p.x, p.y);
  if (abs(a) <= halfAngle) return abs(length(p) - r) - w;
  vec2 end = vec2(sin(halfAngle) * sign(p.x), cos(halfAngle)) * r;
  return length(p - end) - w;
}
float Star(vec2 p, float r) {  // five points, one up: folded into half a point, one edge is nearest
  float turn = mod(atan(p.x, p.y) + PI / 5.0, 2.0 * PI / 5.0) - PI / 5.0;
  vec2 q = length(p) * vec2(sin(abs(turn)), cos(abs(turn)));
  vec2 tip = vec2(0.0, r), notch = vec2(sin(PI / 5.0), cos(PI / 5.0)) * r * 0.45;
  vec2 e = notch - tip, w = q - tip;
  return Segment(q, tip, notch) * sign(e.x * w.y - e.y * w.x + 1e-9);  // negative on the centre side
}
float Cover(float d) { return clamp(0.5 - d * gScale, 0.0, 1.0); }  // d in sprite units
// Paints a colour over a premultiplied picture where the distance d (in units) is negative.
vec4 Over(vec4 below, vec4 colour, float d) {
  float a = colour.a * Cover(d);
  return vec4(colour.rgb * a, a) + below * (1.0 - a);
}
vec4 Rgb(float r, float g, float b) { return vec4(r, g, b, 255.0) / 255.0; }
// The white shapes: p in −1..1 (y up); the distance in units, negative inside.
float Shape(int id, vec2 p) {
  if (id == 0) return length(p) - 1.0;                                                  // circle
  if (id == 1) return abs(length(p) - 0.88) - 0.12;                                     // ring
  if (id == 2) return Star(p, 1.0);                                                     // star
  if (id == 3) return min(Triangle(p, vec2(0.0, 1.0), vec2(-0.9, 0.05), vec2(0.9, 0.05)),  // arrow, up
                          Box(p - vec2(0.0, -0.45), vec2(0.3, 0.55), 0.06));
  if (id == 4) return min(Segment(p, vec2(-0.7, 0.0), vec2(-0.2, -0.55)), Segment(p, vec2(-0.2, -0.55), vec2(0.75, 0.6))) - 0.18;  // check
  if (id == 5) return min(Segment(p, vec2(-0.7, -0.7), vec2(0.7, 0.7)), Segment(p, vec2(-0.7, 0.7), vec2(0.7, -0.7))) - 0.18;  // cross
  if (id == 6) return min(Segment(p, vec2(-0.8, 0.0), vec2(0.8, 0.0)), Segment(p, vec2(0.0, -0.8), vec2(0.0, 0.8))) - 0.2;  // plus
  if (id == 8) return Rhombus(p, vec2(0.75, 1.0));                                      // diamond
  if (id == 9) {                                                                        // hand, index finger up
    float finger = Box(p - vec2(-0.12, 0.38), vec2(0.19, 0.6), 0.19);
    float knuckles = min(min(Box(p - vec2(0.2, -0.02), vec2(0.17, 0.24), 0.17), Box(p - vec2(0.5, -0.08), vec2(0.16, 0.2), 0.16)),
                         Box(p - vec2(0.78, -0.16), vec2(0.14, 0.16), 0.14));
    float palm = Box(p - vec2(0.3, -0.5), vec2(0.6, 0.45), 0.3);
    float thumb = Segment(p, vec2(-0.2, -0.5), vec2(-0.62, -0.05)) - 0.17;
    float wrist = Box(p - vec2(0.3, -0.92), vec2(0.42, 0.1), 0.04);
    return min(min(min(finger, knuckles), min(palm, thumb)), wrist);
  }
  if (id == 15) {                                                                       // lock
    float body = Box(p - vec2(0.0, -0.35), vec2(0.78, 0.6), 0.18);
    vec2 s = p - vec2(0.0, 0.3);
    float shackle = s.y > 0.0 ? abs(length(s) - 0.45) - 0.13 : max(abs(abs(s.x) - 0.45) - 0.13, -s.y - 0.5);
    float keyhole = min(length(p - vec2(0.0, -0.25)) - 0.15, Box(p - vec2(0.0, -0.5), vec2(0.07, 0.22), 0.03));
    return min(max(body, -keyhole), shackle);
  }
  if (id == 17) {                                                                       // speed
    vec2 c = p + vec2(0.0, 0.2);
    float dial = Arc(c, 0.8, 2.1, 0.13);
    float ticks = 1e9;
    for (int i = -2; i <= 2; ++i) {
      float a = float(i) * 0.9;
      vec2 d = vec2(sin(a), cos(a));
      ticks = min(ticks, Segment(c, d * 0.45, d * 0.55) - 0.05);
    }
    float needle = min(Segment(c, vec2(0.0), vec2(0.36, 0.5)) - 0.09, length(c) - 0.17);
    return min(min(dial, ticks), needle);
  }
  if (id == 18) {                                                                       // wagon
    float body = Box(p - vec2(0.0, 0.12), vec2(0.9, 0.42), 0.1);
    float slats = min(Box(p - vec2(-0.3, 0.12), vec2(0.035, 0.26), 0.02), Box(p - vec2(0.3, 0.12), vec2(0.035, 0.26), 0.02));
    float gaps = min(length(p - vec2(-0.48, -0.5)), length(p - vec2(0.48, -0.5))) - 0.36;
    float wheels = min(length(p - vec2(-0.48, -0.5)), length(p - vec2(0.48, -0.5))) - 0.27;
    float hubs = min(length(p - vec2(-0.48, -0.5)), length(p - vec2(0.48, -0.5))) - 0.08;
    float rail = Box(p - vec2(0.0, -0.9), vec2(1.0, 0.06), 0.03);
    return min(min(max(max(body, -slats), -gaps), max(wheels, -hubs)), rail);
  }
  if (id == 19) {                                                                       // merge
    float left = Segment(p, vec2(-0.7, -0.85), vec2(0.0, -0.1));
    float right = Segment(p, vec2(0.7, -0.85), vec2(0.0, -0.1));
    float stem = Segment(p, vec2(0.0, -0.1), vec2(0.0, 0.4));
    float head = Triangle(p, vec2(0.0, 1.0), vec2(-0.55, 0.3), vec2(0.55, 0.3)) - 0.04;
    return min(min(min(left, right), stem) - 0.15, head);
  }
  if (id == 20) {                                                                       // capacity
    float box = min(min(Segment(p, vec2(-0.82, -0.2), vec2(-0.82, -0.86)), Segment(p, vec2(-0.82, -0.86), vec2(0.82, -0.86))),
                    Segment(p, vec2(0.82, -0.86), vec2(0.82, -0.2))) - 0.12;
    float shaft = Box(p - vec2(0.0, 0.5), vec2(0.15, 0.45), 0.06);
    float head = Triangle(p, vec2(0.0, -0.6), vec2(-0.5, 0.08), vec2(0.5, 0.08)) - 0.04;
    return min(box, min(shaft, head));
  }
  if (id == 21) {                                                                       // gear
    float a = mod(atan(p.y, p.x) + PI / 8.0, PI / 4.0) - PI / 8.0;  // folded into one of eight teeth
    vec2 q = length(p) * vec2(cos(a), sin(a));
    float tooth = Box(q - vec2(0.78, 0.0), vec2(0.2, 0.15), 0.05);
    float wheel = length(p) - 0.68;
    return max(min(wheel, tooth), -(length(p) - 0.28));
  }
  return Box(p, vec2(1.0), 0.0);
}
// Every sprite as a premultiplied colour: the white ones are white where their shape is.
vec4 Sprite(int id, vec2 p) {
  vec4 c = vec4(0.0);
  if (id == 7) {                                                                        // coin
    c = Over(c, Rgb(201.0, 150.0, 42.0), length(p) - 1.0);
    c = Over(c, Rgb(245.0, 197.0, 66.0), length(p) - 0.8);
    c = Over(c, Rgb(255.0, 222.0, 120.0), length(p) - 0.5);
    return c;
  }
  if (id == 11) {                                                                       // gold gem
    vec2 h = vec2(0.78, 1.0);
    c = Over(c, Rgb(184.0, 104.0, 18.0), Rhombus(p, h));
    float inner = Rhombus(p, h * 0.8);
    vec4 facet = p.y > 0.0 ? (p.x < 0.0 ? Rgb(255.0, 214.0, 79.0) : Rgb(255.0, 184.0, 40.0))
                           : (p.x < 0.0 ? Rgb(242.0, 160.0, 32.0) : Rgb(217.0, 130.0, 22.0));
    c = Over(c, facet, inner);
    c = Over(c, Rgb(255.0, 236.0, 160.0), max(Rhombus(p, h * 0.34), inner));
    c = Over(c, vec4(1.0), Segment(p, vec2(-0.36, 0.24), vec2(-0.16, 0.5)) - 0.07);
    return c;
  }
  if (id == 12) {                                                                       // wood
    float r = length(p);
    c = Over(c, Rgb(92.0, 58.0, 30.0), r - 1.0);
    c = Over(c, Rgb(224.0, 183.0, 122.0), r - 0.78);
    c = Over(c, Rgb(176.0, 128.0, 70.0), abs(r - 0.56) - 0.045);
    c = Over(c, Rgb(176.0, 128.0, 70.0), abs(r - 0.32) - 0.04);
    c = Over(c, Rgb(176.0, 128.0, 70.0), r - 0.1);
    c = Over(c, Rgb(92.0, 58.0, 30.0), max(Segment(p, vec2(0.25, 0.1), vec2(0.85, 0.35)) - 0.035, r - 0.8));  // a crack
    return c;
  }
  if (id == 13 || id == 14) {                                                           // rock, ore
    bool ore = id == 14;
    float d = Rock(p);
    c = Over(c, ore ? Rgb(46.0, 49.0, 56.0) : Rgb(88.0, 92.0, 99.0), d);
    c = Over(c, ore ? Rgb(74.0, 79.0, 88.0) : Rgb(138.0, 144.0, 153.0), d + 0.1);
    c = Over(c, ore ? Rgb(96.0, 102.0, 112.0) : Rgb(184.0, 190.0, 198.0), max(d + 0.1, 0.05 - p.y - 0.2 * p.x));
    if (ore) {
      const vec3 specks[4] = vec3[4](vec3(-0.4, 0.05, 0.26), vec3(0.3, 0.35, 0.2), vec3(0.25, -0.4, 0.24), vec3(-0.45, -0.5, 0.15));
      for (int i = 0; i < 4; ++i) {
        vec2 q = p - specks[i].xy;
        float gem = Rhombus(q, vec2(0.7, 1.0) * specks[i].z);
        c = Over(c, Rgb(110.0, 86.0, 240.0), gem);
        c = Over(c, Rgb(190.0, 176.0, 255.0), max(gem + 0.04, -q.x));
      }
    }
    return c;
  }
  if (id == 16) {                                                                       // close
    c = Over(c, vec4(0.08, 0.09, 0.13, 0.72), length(p) - 1.0);
    float x = min(Segment(p, vec2(-0.42, -0.42), vec2(0.42, 0.42)), Segment(p, vec2(-0.42, 0.42), vec2(0.42, -0.42))) - 0.13;
    return Over(c, vec4(1.0), x);
  }
  return Over(c, vec4(1.0), Shape(id, p));
}
void main() {
  gScale = uScale;
  vec2 p = (vUv - 0.5) * vSize / uScale;
  outColor = Sprite(int(vParams.x + 0.5) - 2, vec2(p.x, -p.y));
}
)";

// The corners turn about the centre; the shader works in the quad's own frame (uv and size), so
// its shapes, fills and edges turn with it.
void PushQuad(std::vector<UiVertex>& out, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax,
              glm::vec4 color, glm::vec4 params, float degrees = 0.f) {
  // Measured before any turn, so the shader gets the quad's own width and height and not those of
  // its turned outline.
  const glm::vec2 size = max - min;
  glm::vec2 corners[4] = {min, {max.x, min.y}, max, {min.x, max.y}};
  // Unturned quads skip the arithmetic, so their corners stay exactly where the list put them.
  if (degrees != 0.f) {
    const float radians = glm::radians(degrees);
    const float c = std::cos(radians), s = std::sin(radians);
    const glm::vec2 centre = (min + max) * 0.5f;
    for (glm::vec2& corner : corners) {
      const glm::vec2 d = corner - centre;
      // With y down the usual rotation signs swap. At 90 degrees a corner 10 pixels right of the
      // centre, d = (10, 0), moves to (0, −10), which is straight above it.
      corner = centre + glm::vec2(d.x * c + d.y * s, d.y * c - d.x * s);  // counter-clockwise with y down
    }
  }
  // The uv corners stay tied to the original corners, top left first and then clockwise, so the
  // picture turns together with the quad.
  const UiVertex a{corners[0], uvMin, color, size, params};
  const UiVertex b{corners[1], {uvMax.x, uvMin.y}, color, size, params};
  const UiVertex c{corners[2], uvMax, color, size, params};
  const UiVertex d{corners[3], {uvMin.x, uvMax.y}, color, size, params};
  // Two triangles that share the diagonal from a to c; six plain vertices avoid the need for an
  // index buffer.
  out.insert(out.end(), {a, b, c, a, c, d});
}

}  // namespace

// Needs the GL context to be current if anything was created. The checks mean a renderer that
// never drew makes no GL call here, so one used without a window can be destroyed without a
// context.
UiRenderer::~UiRenderer() {
  if (_vao) glDeleteVertexArrays(1, &_vao);
  if (_buffer) glDeleteBuffers(1, &_buffer);
  if (_sprites) glDeleteTextures(1, &_sprites);
}

namespace {
// The bake shader's switch numbers the shapes in this order; the atlas has a cell for each.
constexpr std::array<const char*, 22> kNames = {
      "circle",  "ring", "star", "arrow", "check", "cross", "plus",  "coin",  "diamond",  "hand",    "rounded",
      "gold",    "wood", "rock", "ore",   "lock",  "close", "speed", "wagon", "merge",    "capacity", "gear"};
// Division rounded up, so a partly filled last row still gets its space: 22 names in 8 columns
// give (22 + 7) / 8 = 3 rows. A new name that overflows the last row makes the atlas taller by
// itself, but it also needs its branch in the bake shader under the same index.
constexpr int kAtlasRows = (static_cast<int>(kNames.size()) + UiRenderer::kAtlasColumns - 1) / UiRenderer::kAtlasColumns;
}  // namespace

// Compares the exact, case-sensitive name with the table in order. The index is also the shape id
// and cell number, so "ring" gives 1, which BuildVertices() passes on as kind 3.
int UiRenderer::SpriteIndex(const std::string& name) {
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (name == kNames[i]) return static_cast<int>(i);
  return -1;
}

// Appends to `out` without clearing it and makes no GL call. The vertices follow the list's order,
// which is what puts later items over earlier ones, since Draw() uses no depth test.
void UiRenderer::BuildVertices(const UiDrawList& list, GlyphAtlas* atlas, std::vector<UiVertex>& out) {
  static std::set<std::string> reported;  // each unknown sprite name is reported once a run
  thread_local std::vector<GlyphQuad> glyphs;  // kept between calls: a steady interface lays out without allocating
  for (const UiDrawItem& item : list.items()) {
    if (item.kind == UiDrawItem::Kind::Quad) {
      const UiQuad& q = item.quad;
      // Empty, inverted and fully transparent quads are dropped here, before the sprite lookup, so
      // an unknown name on a hidden quad is not reported.
      if (q.max.x <= q.min.x || q.max.y <= q.min.y || q.color.a <= 0.f) continue;
      // Kind 0 means a plain quad, and it stays in place when the sprite name is unknown, so the
      // item still shows up as a coloured rectangle.
      float kind = 0.f;
      if (!q.sprite.empty()) {
        const int sprite = SpriteIndex(q.sprite);
        if (sprite >= 0)
          kind = kFirstSpriteKind + static_cast<float>(sprite);
        else if (reported.insert(q.sprite).second)
          Log::Errorf("render: no sprite named '{}', drawing a plain quad", q.sprite);
      }
      // With no fill method the amount is forced to 1, so a leftover fillAmount on the item cannot
      // reach the shader.
      const glm::vec4 params(kind, static_cast<float>(q.fill), q.fill == FillMethod::None ? 1.f : q.fillAmount,
                             q.cornerRadius);
      // The uv runs from 0 to 1 across the quad itself, even for a sprite; the kind in params
      // tells which atlas cell is meant.
      PushQuad(out, q.min, q.max, glm::vec2(0.f), glm::vec2(1.f), q.color, params, q.rotation);
    } else if (atlas && !item.text.text.empty() && item.text.color.a > 0.f) {
      const UiText& t = item.text;
      // Layout() appends to its output, so the kept buffer has to be emptied first, or the
      // previous text's glyphs would be drawn again in this text's colour.
      glyphs.clear();
      const unsigned generation = atlas->generation();
      TextLayout::Layout(*atlas, t.text, t.size, t.min, t.max, t.align, glyphs);
      if (atlas->generation() != generation) {  // the page started over under us: lay out again
        // The first attempt's quads have to go before the second one, or the text would be in the
        // list twice.
        glyphs.clear();
        TextLayout::Layout(*atlas, t.text, t.size, t.min, t.max, t.align, glyphs);
      }
      // Unlike the quads above, glyphs carry real atlas page coordinates in uv. Their fill method
      // is 0 and their amount 1, so the whole glyph is meant to show.
      for (const GlyphQuad& g : glyphs)
        PushQuad(out, g.min, g.max, g.uvMin, g.uvMax, t.color, glm::vec4(kGlyphKind, 0.f, 1.f, 0.f));
    }
  }
}

// Runs its body once; later calls return at the first line because the vertex array remembers the
// layout. Needs a current context, and on that first run leaves the array and the buffer bound.
void UiRenderer::PrepareBuffers() {
  if (_vao) return;
  glGenVertexArrays(1, &_vao);
  glGenBuffers(1, &_buffer);
  glBindVertexArray(_vao);
  // Has to come before the attribute calls: glVertexAttribPointer ties each attribute to the
  // buffer bound at that moment and reads its last argument as a byte offset into it.
  glBindBuffer(GL_ARRAY_BUFFER, _buffer);
  const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
  const auto attribute = [&](GLuint index, GLint components, std::size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, components, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
  };
  // The indices have to match the layout(location) numbers in the shaders. The bake shader reads
  // 0, 1, 3 and 4 and leaves out 2, the colour. A field added to UiVertex changes the stride by
  // itself but needs its own line here.
  attribute(0, 2, offsetof(UiVertex, position));
  attribute(1, 2, offsetof(UiVertex, uv));
  attribute(2, 4, offsetof(UiVertex, color));
  attribute(3, 2, offsetof(UiVertex, size));
  attribute(4, 4, offsetof(UiVertex, params));
}

// Renders the shapes into a texture through a temporary framebuffer, one quad per cell. The
// caller's framebuffer, viewport and clear colour are saved and put back, because this runs in the
// middle of a frame. The program, vertex array, blend and depth settings are not restored. If the
// shader does not build, it returns before any texture or framebuffer is made.
bool UiRenderer::BakeSprites(std::string& error) {
  ShaderProgram bake;
  if (!bake.Build("ui-sprites", kBakeVertex, kBakeFragment, error)) return false;
  // 8 columns and 3 rows of 128-pixel cells make 1024 by 384 pixels.
  const int width = kAtlasColumns * kSpriteCell, height = kAtlasRows * kSpriteCell;
  glGenTextures(1, &_sprites);
  // Unit 1 is where Draw() later samples the sprites, so the texture bound to unit 0 is left
  // alone.
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, _sprites);
  // Null data reserves the storage without filling it; the clear and the draw below supply the
  // texels.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Caps both sampling and glGenerateMipmap at level 3. Smaller levels would leave less than a
  // pixel of padding, and neighbouring sprites would bleed into one another.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, kSpriteMipLevels);

  GLint framebuffer = 0, viewport[4] = {};
  GLfloat clear[4] = {};
  // Read before anything is bound, since the framebuffer in use may be one other than the window's
  // own.
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
  glGetIntegerv(GL_VIEWPORT, viewport);
  glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
  GLuint target = 0;
  glGenFramebuffers(1, &target);
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _sprites, 0);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (complete) {
    glViewport(0, 0, width, height);
    // The quads write every pixel of their own cells, clear parts included, so the clear matters
    // for the cells without a name: 24 cells hold 22 sprites, and the last two would otherwise
    // have undefined contents.
    glClearColor(0.f, 0.f, 0.f, 0.f);
    glClear(GL_COLOR_BUFFER_BIT);
    // Used as scratch space here; Draw() clears it again before building the frame.
    _vertices.clear();
    for (int i = 0; i < static_cast<int>(kNames.size()); ++i) {
      // Column is i % 8 and row is i / 8, counted from the top. Sprite 13 (rock) lands in column 5
      // of row 1, at pixel (640, 128).
      const glm::vec2 min(static_cast<float>(i % kAtlasColumns * kSpriteCell), static_cast<float>(i / kAtlasColumns * kSpriteCell));
      // The kind carries the same offset of 2 as in BuildVertices(), which the bake shader takes
      // off again. The white colour is not read by that shader.
      PushQuad(_vertices, min, min + glm::vec2(static_cast<float>(kSpriteCell)), glm::vec2(0.f), glm::vec2(1.f), glm::vec4(1.f),
               glm::vec4(kFirstSpriteKind + static_cast<float>(i), 0.f, 1.f, 0.f));
    }
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(UiVertex)), _vertices.data(),
                 GL_STREAM_DRAW);
    bake.Use();
    // Positions are atlas pixels here, so the atlas size takes the place of the window size.
    bake.Set("uScreen", glm::vec2(static_cast<float>(width), static_cast<float>(height)));
    // 128 / 2 − 8 = 56 atlas pixels per sprite unit. Draw() derives uSpriteUnit from the same
    // expression, and the two have to agree or sprites would come out at the wrong size.
    bake.Set("uScale", static_cast<float>(kSpriteCell / 2 - kSpritePadding));
    // The shader already outputs finished premultiplied colours, which have to be stored as they
    // are; blending would scale them by their alpha again.
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_vertices.size()));
    // Works on the texture bound to the active unit, still unit 1, and has to follow the draw
    // because it shrinks what level 0 holds now.
    glGenerateMipmap(GL_TEXTURE_2D);
  }
  // The caller's framebuffer is bound again before the temporary one is deleted. Deleting it frees
  // the attachment point but not the sprite texture.
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
  glDeleteFramebuffers(1, &target);
  glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
  glClearColor(clear[0], clear[1], clear[2], clear[3]);
  glActiveTexture(GL_TEXTURE0);
  if (!complete) error = "ui-sprites: the sprite atlas cannot be drawn into (framebuffer incomplete)";
  return complete;
}

// Expects a current context, with the target framebuffer and viewport already set by the caller.
// Changes depth, culling and blend state and does not put it back.
void UiRenderer::Draw(const UiDrawList& list, GlyphAtlas* atlas, GlyphTexture* glyphs, ShaderProgram& shader,
                      glm::vec2 windowSize, float pixelRatio) {
  PrepareBuffers();
  // Baked on the first Draw(), when a context is sure to exist. _bakeFailed makes a failure final,
  // so it is logged once instead of being tried again every frame.
  if (!_sprites && !_bakeFailed) {
    std::string error;
    if (!BakeSprites(error)) {
      _bakeFailed = true;
      Log::Errorf("render: {}; sprites are not drawn", error);
    }
  }
  // Clearing keeps the capacity, so a steady interface stops allocating. The vector stays filled
  // after the call, which is what lastVertexCount() reports.
  _vertices.clear();
  BuildVertices(list, atlas, _vertices);
  if (_vertices.empty()) return;
  glBindVertexArray(_vao);
  glBindBuffer(GL_ARRAY_BUFFER, _buffer);
  // Replaces the buffer's whole storage each frame, so the driver need not wait for a previous
  // draw that still reads the old contents.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(UiVertex)), _vertices.data(),
               GL_STREAM_DRAW);
  shader.Use();
  // Comes after BuildVertices(), because laying text out can change the atlas page, as the
  // generation check there shows.
  if (atlas && glyphs) glyphs->Bind(*atlas, 0);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, _sprites);
  glActiveTexture(GL_TEXTURE0);
  shader.Set("uAtlas", 0);
  shader.Set("uSprites", 1);
  // 8 by 3 cells, which lets the shader find a sprite's cell from its index.
  shader.Set("uSpriteCells", glm::vec2(static_cast<float>(kAtlasColumns), static_cast<float>(kAtlasRows)));
  // The share of a cell that one sprite unit covers: 56 / 128 = 0.4375. The remaining 0.0625 on
  // each side is padding.
  shader.Set("uSpriteUnit", static_cast<float>(kSpriteCell / 2 - kSpritePadding) / static_cast<float>(kSpriteCell));
  shader.Set("uScreen", windowSize);
  // The size of one drawable pixel in window pixels: 0.5 at a ratio of 2. A ratio of zero or less
  // counts as 1, which avoids dividing by zero.
  shader.Set("uPixel", 1.f / (pixelRatio > 0.f ? pixelRatio : 1.f));
  // Without a depth test the order of the vertices alone decides what covers what, and the scene's
  // depth cannot hide the interface.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // This blend multiplies the shader's colour by its alpha, so the shader has to output straight
  // colour, even though the sprite atlas holds premultiplied texels.
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_vertices.size()));
}

}  // namespace engine
