/*
 * Holds the GLSL source of every program in the library, then compiles each one and hands it out
 * by name. The three mesh programs share one vertex source, varied by a define, and two of them
 * also share the lighting code that is put in front of their fragment source. Build must succeed
 * before ForMaterial is called, because ForMaterial falls back on the finished "lit" program. The
 * attribute locations and uniform names in the sources are a contract with the code that fills
 * buffers and sets uniforms, so both sides have to change together.
 */
#include "platform/render/ShaderLibrary.h"

#include "platform/core/Log.h"
#include "platform/render/GlslHeader.h"

namespace engine {

namespace {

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

// Cannot compile alone: Lit(), vBase and outColor are declared in kLighting, which Build puts in
// front. Lit() scales only the sun's share, so at shadow strength 0.6 a fully blocked pixel keeps
// 0.4 of vSun and all of vBase. uGlow is added after that, so shadow never dims it; it comes on
// top of the per-instance glow already in vBase.
const char* kLitFragment = R"(
uniform vec4 uGlow;
void main() {
  outColor = vec4(Lit() + uGlow.rgb * uGlow.a, vBase.a);
}
)";

// The variable inside is the distance to the nearest lawn edge, negative outside the rectangle. On
// the edge it is 0 and the mix is half grass, half earth. uLawnEdge must be above 0, since
// smoothstep is undefined when its two edges meet. The grass factor alternates between 0.97 and
// 1.02: at x 2.3, z -0.5 the floors are 2 and -1, their sum is 1, and the factor is 1.02. GLSL's
// mod stays non-negative here, so the pattern continues across the origin. Lit() carries the
// material colour, which therefore tints grass and earth alike.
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

// Begins with the header itself, because Build passes fragment sources without shared lighting
// through unchanged. Under MESH_UNLIT, vBase already holds colour plus instance glow, so only the
// uniform glow is left to add.
const char* kUnlitFragment = LOOPLINE_GLSL_HEADER R"(
uniform vec4 uGlow;
in vec4 vBase;
out vec4 outColor;
void main() { outColor = vec4(vBase.rgb + uGlow.rgb * uGlow.a, vBase.a); }
)";

// The row inputs keep the locations they have in kMeshVertex, so one instance layout feeds both
// programs. The world position must also be computed the same way, or shadows would drift from
// their casters. A move of 5 along x sits in iRow0.w and is added because p.w is 1.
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

// A shadow map needs only the depth, which the rasteriser takes from gl_Position, so the colour is
// a mere constant.
const char* kDepthFragment = LOOPLINE_GLSL_HEADER R"(
out vec4 outColor;
void main() { outColor = vec4(1.0); }
)";

// There is no model matrix: label quads must already be in world space when they are uploaded.
// Colour is per vertex, so labels of different colours can share one draw.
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

// The atlas keeps coverage in its red channel. Discarded pixels write neither colour nor depth, so
// the empty part of a glyph's quad cannot hide what lies behind it. Alpha is not multiplied into
// the colour: vertex alpha 0.5 at coverage 0.5 gives 0.25, meant for ordinary alpha blending.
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

// The interface: plain and rounded quads, fills, sprites from the baked sprite atlas and glyphs,
// in window pixels.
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

// Kind 0 is a rectangle, 1 a glyph, and from 2 up a sprite whose id is kind - 2. Kind 7 is id 5,
// which in a four-column atlas is column 1, row 1. Id 10 is computed as a rectangle instead of
// sampled; with corner radius 0 it takes a quarter of the quad's shorter side. Adding 0.5 before
// int() rounds kinds that arrive as interpolated floats. In a radial fill, the middle of the right
// edge is turn 0.25. Dividing by picture.a undoes the premultiplying, so the output is straight
// alpha like the glyph branch.
const char* kUiFragment = LOOPLINE_GLSL_HEADER R"(
uniform sampler2D uAtlas;
uniform sampler2D uSprites;  // every sprite baked once by the UiRenderer, premultiplied, mipmapped
uniform vec2 uSpriteCells;   // the sprite atlas's columns and rows
uniform float uSpriteUnit;   // half a shape's width as a fraction of its cell
uniform float uPixel;        // window pixels per drawable pixel, for one-pixel soft edges
in vec2 vUv;
in vec4 vColor;
in vec2 vSize;
in vec4 vParams;
out vec4 outColor;
const float PI = 3.14159265;
float Box(vec2 p, vec2 halfSize, float r) {  // signed distance, negative inside
  vec2 q = abs(p) - (halfSize - r);
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
void main() {
  int kind = int(vParams.x + 0.5);
  int id = kind - 2;
  vec2 p = (vUv - 0.5) * vSize;
  // The sprite's place in its atlas cell, worked out before anything is discarded so the
  // derivatives that pick the mip level hold over the whole quad: the shape's −1..1 square sits
  // on the quad's shorter side, centred.
  vec2 local = clamp(p / (min(vSize.x, vSize.y) * 0.5), -1.1, 1.1);
  vec2 cell = vec2(mod(float(max(id, 0)), uSpriteCells.x), floor(float(max(id, 0)) / uSpriteCells.x));
  vec2 t = (cell + 0.5 + local * uSpriteUnit) / uSpriteCells;
  t.y = 1.0 - t.y;  // cells are counted from the top
  vec2 tdx = dFdx(t), tdy = dFdy(t);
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
  vec4 picture;
  if (kind == 0 || id == 10) {  // a plain or rounded rectangle, in pixels, filling the quad
    float shorter = min(vSize.x, vSize.y) * 0.5;
    float radius = vParams.w > 0.0 || kind == 0 ? vParams.w : shorter * 0.5;
    float coverage = clamp(0.5 - Box(p, vSize * 0.5, min(radius, shorter)) / max(uPixel, 1e-3), 0.0, 1.0);
    picture = vec4(coverage);
  } else {
    picture = textureGrad(uSprites, t, tdx, tdy);
  }
  if (picture.a <= 0.0) discard;
  outColor = vec4(picture.rgb / picture.a * vColor.rgb, picture.a * vColor.a);
}
)";

}  // namespace

// Compiles the programs in table order and stops at the first failure, passing error to the
// failing program's Build. Programs finished before that stay in the table. Running it again
// replaces entries, so references from ForMaterial should not be kept across a second call.
bool ShaderLibrary::Build(std::string& error) {
  struct Source {
    const char* name;
    const char* vertex;
    const char* fragment;
    bool lit;               // the fragment source follows the shared lighting code
    const char* meshDefine; // the mesh vertex shader's variant; null for a vertex shader of its own
  };
  // "lit" has to stay in this table as ForMaterial's fallback. A new program that is not for
  // materials must also be added to the names ForMaterial refuses.
  const Source sources[] = {{"lit", kMeshVertex, kLitFragment, true, "MESH_LIT"},
                            {"ground", kMeshVertex, kGroundFragment, true, "MESH_GROUND"},
                            {"unlit", kMeshVertex, kUnlitFragment, false, "MESH_UNLIT"},
                            {"depth", kDepthVertex, kDepthFragment, false, nullptr},
                            {"text", kTextVertex, kTextFragment, false, nullptr},
                            {"ui", kUiVertex, kUiFragment, false, nullptr}};
  for (const Source& source : sources) {
    auto program = std::make_unique<ShaderProgram>();
    // The lighting code goes before the source that calls Lit(). The other fragment sources
    // already start with the header, so they are copied as they are.
    const std::string fragment =
        source.lit ? std::string(LOOPLINE_GLSL_HEADER) + kLighting + source.fragment : std::string(source.fragment);
    // The define must come before the mesh source whose #if tests read it, yet after the header,
    // since GLSL allows only comments and blank space ahead of a #version line. That is why
    // kMeshVertex has no header of its own.
    const std::string vertex = source.meshDefine ? std::string(LOOPLINE_GLSL_HEADER) + "#define " + source.meshDefine +
                                                       "\n" + source.vertex
                                                 : std::string(source.vertex);
    if (!program->Build(source.name, vertex.c_str(), fragment.c_str(), error)) return false;
    // Stored only after a successful build, so a failed program never gets into the table.
    _programs[source.name] = std::move(program);
  }
  return true;
}

// Gives a material its program and always returns one that can draw meshes. "unlit" returns its
// own program, while "ui" is found but refused and comes back as "lit".
ShaderProgram& ShaderLibrary::ForMaterial(const std::string& name) {
  auto it = _programs.find(name);
  // These three exist in the table but expect other vertex inputs or give no material colour, so a
  // material naming one is treated as unknown.
  if (it != _programs.end() && name != "depth" && name != "text" && name != "ui") return *it->second;
  // Indexing adds a missing name as false, so each bad name is logged once instead of at every
  // lookup.
  if (!_reportedUnknown[name]) {
    _reportedUnknown[name] = true;
    Log::Errorf("render: no material shader named '{}', drawing it as 'lit'", name);
  }
  // at() throws if "lit" was never built, so a successful Build has to come first.
  return *_programs.at("lit");
}

}  // namespace engine
