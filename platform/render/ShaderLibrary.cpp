#include "platform/render/ShaderLibrary.h"

#include "platform/core/Log.h"

namespace engine {

namespace {

// Desktop GL 3.3 wants this header; an ES 3.0 build swaps the first line for "#version 300 es"
// and the precision lines are already there.
#define LOOPLINE_GLSL_HEADER "#version 330 core\nprecision highp float;\nprecision highp int;\n"

// Shared by "lit", "ground" and "unlit" (each built with MESH_LIT, MESH_GROUND or MESH_UNLIT
// defined): per-vertex mesh data plus per-instance model and colours.
// The game's meshes are flat-shaded (one normal per face), so the sun and sky are worked out here,
// once a vertex, and come out the same as per pixel; only the shadow lookup is left to each pixel.
const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 iRow0;  // the model matrix's top three rows: it is affine
layout(location = 4) in vec4 iRow1;
layout(location = 5) in vec4 iRow2;
layout(location = 6) in vec4 iColor;
layout(location = 7) in vec4 iGlow;
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
uniform vec4 uColor;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
// Each program keeps only the outputs its fragment shader reads (the linker drops the rest), and
// every output costs the rasteriser work per triangle: the colours come premultiplied.
out vec3 vWorld;
out vec4 vBase;    // vertex × instance × material colour lit by the sky fill, plus the glow; alpha the colour's
out vec3 vSun;     // that colour lit by the sun when nothing is in the way
out vec3 vShadow;  // shadow-map coordinates, depth already biased; the light's projection is orthographic
void main() {
  vec4 p = vec4(aPosition, 1.0);
  vec4 world = vec4(dot(iRow0, p), dot(iRow1, p), dot(iRow2, p), 1.0);
  // For rotation × scale, the inverse transpose is the model with each column divided by its
  // squared length: cheaper than inverse() per vertex.
  vec3 s2 = iRow0.xyz * iRow0.xyz + iRow1.xyz * iRow1.xyz + iRow2.xyz * iRow2.xyz;
  vec3 m = aNormal / max(s2, vec3(1e-8));
  vec3 n = normalize(vec3(dot(iRow0.xyz, m), dot(iRow1.xyz, m), dot(iRow2.xyz, m)));
  float facing = max(dot(n, -uLightDirection), 0.0);
  float sky = 0.75 + 0.25 * n.y;  // faces turned up see more sky
  vec4 color = aColor * iColor * uColor;
  vec3 glow = iGlow.rgb * iGlow.a;
#if defined(MESH_UNLIT)
  vBase = vec4(color.rgb + glow, color.a);
#elif defined(MESH_GROUND)
  vBase = vec4(color.rgb * uAmbient * sky, color.a);  // the ground takes no glow
#else
  vBase = vec4(color.rgb * uAmbient * sky + glow, color.a);
#endif
  vSun = color.rgb * uLightColor * facing;
  vWorld = world.xyz;
  vShadow = (uShadowMatrix * world).xyz;
  vShadow.z -= mix(0.0025, 0.0006, facing);  // faces turned from the sun need more bias against acne
  gl_Position = uViewProjection * world;
}
)";

// Lighting shared by "lit" and "ground": the sun, dimmed where the shadow map says it is blocked,
// plus the sky fill.
const char* kLighting = R"(
uniform float uShadowStrength;
uniform sampler2DShadow uShadowMap;
in vec3 vWorld;
in vec4 vBase;
in vec3 vSun;
in vec3 vShadow;
out vec4 outColor;
float SunVisibility() {
  // One lookup with linear filtering compares the four nearest texels and blends them: a soft
  // edge a texel wide. No early return and an explicit level 0: lookups stay out of divergent
  // control flow, where some drivers (llvmpipe among them) get the filtering wrong.
  vec3 p = vShadow;
  float visible = textureLod(uShadowMap, p, 0.0);
  bool inside = uShadowStrength > 0.0 && p.x > 0.0 && p.x < 1.0 && p.y > 0.0 && p.y < 1.0 && p.z < 1.0;
  return inside ? visible : 1.0;
}
vec3 Lit() { return vBase.rgb + vSun * (1.0 - uShadowStrength * (1.0 - SunVisibility())); }
)";

const char* kLitFragment = R"(
uniform vec4 uGlow;
void main() {
  outColor = vec4(Lit() + uGlow.rgb * uGlow.a, vBase.a);
}
)";

const char* kGroundFragment = R"(
uniform vec4 uLawn;        // left x, right x, bottom z, top z
uniform vec4 uLawnColor;
uniform vec4 uEarthColor;
uniform float uLawnEdge;   // width of the soft border, world units
void main() {
  float x = vWorld.x, z = vWorld.z;
  float inside = min(min(x - uLawn.x, uLawn.y - x), min(z - uLawn.z, uLawn.w - z));
  float lawn = smoothstep(-uLawnEdge, uLawnEdge, inside);
  // Mowing stripes, one per world unit, so the lawn reads as a surface when the camera moves.
  float stripe = mod(floor(x) + floor(z), 2.0) * 0.05;
  vec3 grass = uLawnColor.rgb * (0.97 + stripe);
  vec3 earth = uEarthColor.rgb;
  outColor = vec4(mix(earth, grass, lawn) * Lit(), vBase.a);
}
)";

const char* kUnlitFragment = LOOPLINE_GLSL_HEADER R"(
uniform vec4 uGlow;
in vec4 vBase;
out vec4 outColor;
void main() { outColor = vec4(vBase.rgb + uGlow.rgb * uGlow.a, vBase.a); }
)";

const char* kDepthVertex = LOOPLINE_GLSL_HEADER R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 iRow0;
layout(location = 4) in vec4 iRow1;
layout(location = 5) in vec4 iRow2;
uniform mat4 uViewProjection;
void main() {
  vec4 p = vec4(aPosition, 1.0);
  gl_Position = uViewProjection * vec4(dot(iRow0, p), dot(iRow1, p), dot(iRow2, p), 1.0);
}
)";

const char* kDepthFragment = LOOPLINE_GLSL_HEADER R"(
out vec4 outColor;
void main() { outColor = vec4(1.0); }
)";

const char* kTextVertex = LOOPLINE_GLSL_HEADER R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* kTextFragment = LOOPLINE_GLSL_HEADER R"(
uniform sampler2D uAtlas;
in vec2 vUv;
in vec4 vColor;
out vec4 outColor;
void main() {
  float coverage = texture(uAtlas, vUv).r;
  if (coverage < 0.02) discard;
  outColor = vec4(vColor.rgb, vColor.a * coverage);
}
)";

// The interface: plain and rounded quads, fills, procedural sprites and glyphs, in window pixels.
const char* kUiVertex = LOOPLINE_GLSL_HEADER R"(
layout(location = 0) in vec2 aPosition;  // window pixels, y down
layout(location = 1) in vec2 aUv;        // 0..1 over the quad, or the glyph's atlas coordinates
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aSize;      // the quad's size in pixels
layout(location = 4) in vec4 aParams;    // kind, fill method, fill amount, corner radius
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec2 vSize;
out vec4 vParams;
void main() {
  vUv = aUv;
  vColor = aColor;
  vSize = aSize;
  vParams = aParams;
  gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

const char* kUiFragment = LOOPLINE_GLSL_HEADER R"(
uniform sampler2D uAtlas;
uniform float uPixel;  // window pixels per drawable pixel, for one-pixel soft edges
in vec2 vUv;
in vec4 vColor;
in vec2 vSize;
in vec4 vParams;
out vec4 outColor;
const float PI = 3.14159265;
float gScale;  // pixels per sprite unit: distances in units times this are pixels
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
float Cover(float d) { return clamp(0.5 - d * gScale / uPixel, 0.0, 1.0); }  // d in sprite units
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
  int kind = int(vParams.x + 0.5);
  if (kind == 1) {  // glyph
    outColor = vec4(vColor.rgb, vColor.a * texture(uAtlas, vUv).r);
    return;
  }
  int fill = int(vParams.y + 0.5);
  float amount = vParams.z;
  if (fill == 1 && vUv.x > amount) discard;                // horizontal, from the left
  if (fill == 2 && 1.0 - vUv.y > amount) discard;          // vertical, from the bottom
  if (fill == 3) {                                         // radial, clockwise from the top
    vec2 d = vUv - 0.5;
    float turn = atan(d.x, -d.y) / (2.0 * PI);
    if (turn < 0.0) turn += 1.0;
    if (turn > amount) discard;
  }
  vec2 p = (vUv - 0.5) * vSize;
  int id = kind - 2;
  vec4 picture;
  gScale = 1.0;
  if (kind == 0 || id == 10) {  // a plain or rounded rectangle, in pixels, filling the quad
    float shorter = min(vSize.x, vSize.y) * 0.5;
    float radius = vParams.w > 0.0 || kind == 0 ? vParams.w : shorter * 0.5;
    picture = Over(vec4(0.0), vec4(1.0), Box(p, vSize * 0.5, min(radius, shorter)));
  } else {  // a sprite, its −1..1 square centred on the quad's shorter side
    gScale = min(vSize.x, vSize.y) * 0.5;
    picture = Sprite(id, vec2(p.x, -p.y) / gScale);
  }
  if (picture.a <= 0.0) discard;
  outColor = vec4(picture.rgb / picture.a * vColor.rgb, picture.a * vColor.a);
}
)";

}  // namespace

bool ShaderLibrary::Build(std::string& error) {
  struct Source {
    const char* name;
    const char* vertex;
    const char* fragment;
    bool lit;               // the fragment source follows the shared lighting code
    const char* meshDefine; // the mesh vertex shader's variant; null for a vertex shader of its own
  };
  const Source sources[] = {{"lit", kMeshVertex, kLitFragment, true, "MESH_LIT"},
                            {"ground", kMeshVertex, kGroundFragment, true, "MESH_GROUND"},
                            {"unlit", kMeshVertex, kUnlitFragment, false, "MESH_UNLIT"},
                            {"depth", kDepthVertex, kDepthFragment, false, nullptr},
                            {"text", kTextVertex, kTextFragment, false, nullptr},
                            {"ui", kUiVertex, kUiFragment, false, nullptr}};
  for (const Source& source : sources) {
    auto program = std::make_unique<ShaderProgram>();
    const std::string fragment =
        source.lit ? std::string(LOOPLINE_GLSL_HEADER) + kLighting + source.fragment : std::string(source.fragment);
    const std::string vertex = source.meshDefine ? std::string(LOOPLINE_GLSL_HEADER) + "#define " + source.meshDefine +
                                                       "\n" + source.vertex
                                                 : std::string(source.vertex);
    if (!program->Build(source.name, vertex.c_str(), fragment.c_str(), error)) return false;
    _programs[source.name] = std::move(program);
  }
  return true;
}

ShaderProgram& ShaderLibrary::ForMaterial(const std::string& name) {
  auto it = _programs.find(name);
  if (it != _programs.end() && name != "depth" && name != "text" && name != "ui") return *it->second;
  if (!_reportedUnknown[name]) {
    _reportedUnknown[name] = true;
    Log::Errorf("render: no material shader named '{}', drawing it as 'lit'", name);
  }
  return *_programs.at("lit");
}

}  // namespace engine
