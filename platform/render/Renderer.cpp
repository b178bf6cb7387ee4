/*
 * Draws one frame of a scene in a fixed order: gather what the camera sees and what may cast
 * shadows, bring the shadow map up to date, draw the instanced batches and the world labels,
 * stretch the picture if it was rendered smaller, then draw the UI on top. The gathering step also
 * leaves the casters and the height range of the visible content for the shadow step, so it has to
 * run first. Shadows use two maps: one kept between frames for still casters, and a copy of it
 * with the moving casters added. GL state is shared between the steps, which restore the depth
 * mask the next clear relies on.
 */
#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/vector_relational.hpp>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Gl.h"
#include "platform/render/Light.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/PngWriter.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/TextLayout.h"
#include "platform/render/Window.h"
#include "platform/render/WorldText.h"
#include "platform/text/Font.h"
#include "platform/text/GlyphAtlas.h"

namespace engine {

namespace {

constexpr int kShadowUnit = 1;             // texture unit of the shadow map; 0 is the glyph page
constexpr float kCasterMargin = 40.f;      // casters this far toward the sun from the view still throw shadows in
constexpr float kMinRenderScale = 0.25f;  // below this the field is a blur
constexpr float kParticleChipBelowPixels = 6.f;  // a burst's cube smaller than this is drawn as a chip
constexpr float kShadowWindowSpare = 0.2f;   // a new shadow window has this share of its size to spare on each side
constexpr float kShadowWindowMost = 1.8f;    // and is fitted anew once it is this many times what is needed
constexpr std::int64_t kEvictFrames = 300; // a mesh not drawn for ~5 s at 60 fps gives its buffers back
constexpr float kWorldTextPixels = 64.f;   // world labels are laid out at this pixel size, then scaled
constexpr glm::vec4 kDefaultLawnColor{0.42f, 0.71f, 0.29f, 1.f};   // fresh grass
constexpr glm::vec4 kDefaultEarthColor{0.62f, 0.47f, 0.32f, 1.f};  // dry dirt
constexpr float kDefaultLawnEdge = 0.35f;  // world units of soft border between lawn and earth
// Without a light in the scene, shapes are still readable: a sun from the upper left and front.
const glm::vec3 kFallbackLightDirection = glm::normalize(glm::vec3(0.35f, -1.f, 0.45f));

// The length of the longest axis column. It scales a bounding radius so that the sphere still
// covers a mesh stretched unevenly: a scale of (1, 3, 2) gives 3, whatever the rotation.
float MaxScale(const glm::mat4& m) {
  return std::sqrt(std::max({glm::dot(glm::vec3(m[0]), glm::vec3(m[0])), glm::dot(glm::vec3(m[1]), glm::vec3(m[1])),
                             glm::dot(glm::vec3(m[2]), glm::vec3(m[2]))}));
}

// Seed and value enter differently, so chaining calls gives a hash that depends on the order of
// the values. PrepareShadows builds the caster keys and the signature of the kept map this way.
std::uint64_t HashMix(std::uint64_t seed, std::uint64_t value) {  // splitmix64's finaliser over seed ^ value
  std::uint64_t z = seed ^ (value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2));
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

}  // namespace

Renderer::Renderer() = default;

// The GL context must still be current here. The scene target is made on first use, so it may not
// exist.
Renderer::~Renderer() {
  if (!_initialized) return;
  glDeleteBuffers(kInstanceBuffers, _instanceBuffers);
  glDeleteBuffers(1, &_stillInstances);
  for (ShadowTarget* target : {&_stillShadow, &_liveShadow}) {
    glDeleteFramebuffers(1, &target->framebuffer);
    glDeleteTextures(1, &target->texture);
  }
  glDeleteVertexArrays(1, &_textVao);
  glDeleteBuffers(1, &_textBuffer);
  if (_sceneFramebuffer) {
    glDeleteFramebuffers(1, &_sceneFramebuffer);
    glDeleteRenderbuffers(1, &_sceneColor);
    glDeleteRenderbuffers(1, &_sceneDepth);
  }
}

// A request of 0.1 becomes 0.25 and one of 2 becomes 1, at which the scene is drawn without the
// extra target.
void Renderer::SetRenderScale(float scale) { _renderScale = std::clamp(scale, kMinRenderScale, 1.f); }

// Leaves the scene framebuffer bound in both paths. The names are generated once and a change of
// size only replaces their storage. Renderbuffers are enough because the picture is copied out
// with a blit, not sampled.
void Renderer::EnsureSceneTarget(glm::ivec2 size) {
  if (_sceneFramebuffer && size == _sceneSize) {
    glBindFramebuffer(GL_FRAMEBUFFER, _sceneFramebuffer);
    return;
  }
  if (!_sceneFramebuffer) {
    glGenFramebuffers(1, &_sceneFramebuffer);
    glGenRenderbuffers(1, &_sceneColor);
    glGenRenderbuffers(1, &_sceneDepth);
  }
  _sceneSize = size;
  glBindRenderbuffer(GL_RENDERBUFFER, _sceneColor);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
  glBindRenderbuffer(GL_RENDERBUFFER, _sceneDepth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
  glBindFramebuffer(GL_FRAMEBUFFER, _sceneFramebuffer);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _sceneColor);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _sceneDepth);
}

// Shaders come first, since nothing can be drawn without them. `_initialized` is set at the very
// end, and Render and SaveScreenshot refuse to work until then.
bool Renderer::Initialize(std::string& error) {
  if (!_shaders.Build(error)) return false;
  glGenBuffers(kInstanceBuffers, _instanceBuffers);
  glGenBuffers(1, &_stillInstances);
  // A starting size, so that there are complete framebuffers to check; PrepareShadows changes it
  // to what the light asks for.
  EnsureShadowMap(1024);
  for (const ShadowTarget* target : {&_stillShadow, &_liveShadow}) {
    glBindFramebuffer(GL_FRAMEBUFFER, target->framebuffer);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      error = "render: the shadow map framebuffer is incomplete";
      return false;
    }
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);

  glGenVertexArrays(1, &_textVao);
  glGenBuffers(1, &_textBuffer);
  glBindVertexArray(_textVao);
  glBindBuffer(GL_ARRAY_BUFFER, _textBuffer);
  // 36 bytes a vertex: position at byte 0, uv at 12, colour at 20. DrawWorldText writes its floats
  // in this order.
  constexpr GLsizei kStride = 9 * sizeof(float);  // position, uv, colour
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kStride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<void*>(5 * sizeof(float)));
  glBindVertexArray(0);

  if (const Font* font = Font::Default()) _atlas = std::make_unique<GlyphAtlas>(*font);  // else: no text, logged
  // One unit on each edge, so scaling an instance by the particle's size gives its size in the
  // world.
  _particleMesh = std::make_shared<Mesh>(MeshBuilder::Box(glm::vec3(1.f)));
  // Three sides above and three below make 6 triangles against the cube's 12.
  _particleChip = std::make_shared<Mesh>(MeshBuilder::Bipyramid(0.65f, 1.1f, 3));
  _particleMaterial = std::make_shared<Material>("lit");
  _initialized = true;
  return true;
}

// Both maps share one size and format, which the depth copy between them in PrepareShadows needs.
// Asking again for the current size does nothing.
void Renderer::EnsureShadowMap(int size) {
  size = std::clamp(size, 256, 4096);
  if (size == _shadowSize && _stillShadow.texture) return;
  _shadowSize = size;
  // New storage has no defined contents, so the kept map must be drawn again before it is sampled.
  _stillValid = false;
  for (ShadowTarget* target : {&_stillShadow, &_liveShadow}) {
    if (!target->texture) glGenTextures(1, &target->texture);
    if (!target->framebuffer) glGenFramebuffers(1, &target->framebuffer);
    glBindTexture(GL_TEXTURE_2D, target->texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // With comparison on, a lookup returns the result of the depth test instead of the depth, and
    // the linear filter can blend neighbouring results into a softer edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, target->framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, target->texture, 0);
    // Depth is the sole attachment, so colour output and reading are turned off.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
  }
  _sampledShadow = _stillShadow.texture;
}

// Fits an orthographic box around the visible part of the field as the light sees it. Needs
// `_contentLow` and `_contentHigh` from Collect of the same frame. The box is held in `_shadowLo`
// and `_shadowHi` from call to call: as long as it and the light's rotation stay the same, so does
// the returned matrix, and the kept map remains usable.
glm::mat4 Renderer::ShadowViewProjection(const Camera& camera, const Light& light) {
  // Only the light's rotation counts, not its position or the camera's. Coordinates in this space
  // therefore do not slide as the camera moves, which lets the window stay put.
  const glm::mat4 lightView = Camera::ToOpenGlEye() * glm::inverse(glm::mat4_cast(light.transform().rotation()));
  const glm::vec2 screen = camera.screenSize();
  const glm::vec2 around[4] = {glm::vec2(0.f), glm::vec2(screen.x, 0.f), screen, glm::vec2(0.f, screen.y)};
  const float low = _contentLow, high = _contentHigh;
  // The shadow distance counts from where the view first reaches the top of what it sees, so a
  // camera that has backed far away from the field still shades it.
  float near = camera.nearClip;
  if (low <= high) {
    const glm::vec3 eye = camera.transform().position();
    float reach = camera.farClip;
    for (const glm::vec2& corner : around) {
      // The height a corner's ray gains per unit of depth, negative when it looks down. With the
      // eye at 20, the content's top at 2 and a drop of −0.9, the ray gets there at depth (2 − 20)
      // / −0.9 = 20.
      const float drop = camera.ScreenToWorld(glm::vec3(corner, 1.f)).y - eye.y;  // per unit of depth
      if (drop < 0.f) reach = std::min(reach, (high - eye.y) / drop);
    }
    // An eye already below the top gives a negative reach, which becomes the near clip.
    near = std::clamp(reach, camera.nearClip, camera.farClip);
  }
  const float far = std::min(camera.farClip, near + light.shadowDistance);
  // The camera's view over that depth, cut to the height range of what it sees (the field's slab,
  // not the air above it): the corners inside the slab and the points where the volume's edges
  // cross its top and bottom.
  glm::vec3 corners[8];
  for (int i = 0; i < 4; ++i) {
    corners[i] = camera.ScreenToWorld(glm::vec3(around[i], near));
    corners[i + 4] = camera.ScreenToWorld(glm::vec3(around[i], far));
  }
  // Index pairs into `corners`, where i is a near corner and i + 4 the far one on the same ray:
  // four edges running away from the camera, then the near rectangle, then the far one.
  constexpr int kEdges[12][2] = {{0, 4}, {1, 5}, {2, 6}, {3, 7}, {0, 1}, {1, 2}, {2, 3}, {3, 0},
                                 {4, 5}, {5, 6}, {6, 7}, {7, 4}};
  // Starts inside out, so the first point included sets both limits.
  glm::vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
  int points = 0;
  const auto include = [&](glm::vec3 world) {
    const glm::vec3 p = glm::vec3(lightView * glm::vec4(world, 1.f));
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
    ++points;
  };
  if (low <= high) {
    for (const glm::vec3& c : corners)
      if (c.y >= low && c.y <= high) include(c);
    for (const auto& edge : kEdges) {
      const glm::vec3 a = corners[edge[0]], b = corners[edge[1]];
      // A level edge crosses neither plane and would divide by zero; its ends were already tested
      // as corners.
      if (a.y == b.y) continue;
      for (float level : {low, high}) {
        // The share of the way from a to b where the edge meets the level: from height 10 to −2,
        // level 0 is met at −10 / −12 ≈ 0.83. Values of 0 and 1 are the corners themselves,
        // included above.
        const float t = (level - a.y) / (b.y - a.y);
        if (t > 0.f && t < 1.f) include(a + (b - a) * t);
      }
    }
  }
  if (points == 0)  // nothing in view to shade: the whole slice, as a plain fit
    for (const glm::vec3& c : corners) include(c);
  // Keep the window while it still holds what is needed and is not much bigger; otherwise fit it
  // anew with room to spare on every side, so the camera glides a long way before the kept map
  // has to be redrawn.
  hi.z += kCasterMargin;
  // A flat extent is raised to a small size, which keeps the box from collapsing in the
  // projection.
  const glm::vec3 needed = glm::max(hi - lo, glm::vec3(1e-3f));
  const glm::vec3 held = _shadowHi - _shadowLo;
  const bool holds = glm::all(glm::greaterThanEqual(lo, _shadowLo)) && glm::all(glm::lessThanEqual(hi, _shadowHi));
  // A need of 10 gets a window of 14, with 2 to spare on each side. It is kept until the need
  // leaves it or shrinks below 14 / 1.8 ≈ 7.8, so small camera moves and zooms do not refit it.
  // Excess depth alone causes no refit.
  if (!holds || held.x > kShadowWindowMost * needed.x || held.y > kShadowWindowMost * needed.y) {
    const glm::vec3 spare = needed * kShadowWindowSpare;
    _shadowLo = lo - spare;
    _shadowHi = hi + spare;
  }
  // The eye looks down −z: the nearest points have the largest z.
  return glm::ortho(_shadowLo.x, _shadowHi.x, _shadowLo.y, _shadowHi.y, -_shadowHi.z, -_shadowLo.z + 1.f) * lightView;
}

// Fills the main batches, the caster list and the content's height range in one pass over the
// renderers, then adds the particles. `_shadowsOn` must already be set for this frame.
// `pictureHeight` is the height actually rendered, so a lower render scale also picks coarser
// meshes sooner.
void Renderer::Collect(Scene& scene, const Camera& camera, int pictureHeight) {
  _mainBatcher.Clear();
  _casters.clear();
  // Low above high means that nothing is in view; ShadowViewProjection tests for exactly that.
  _contentLow = std::numeric_limits<float>::max();
  _contentHigh = -std::numeric_limits<float>::max();
  const Frustum view(camera.ViewProjectionMatrix());
  // How many pixels of the picture something `size` across at `center` spans.
  const glm::mat4 toCamera = camera.WorldToCameraMatrix();
  // For a 60° field of view and 1080 rows this is 1080 / (2 × 0.577) ≈ 935, so something 1 unit
  // across at depth 10 spans about 94 pixels.
  const float pixelsAtUnitDepth =
      static_cast<float>(pictureHeight) / (2.f * std::tan(glm::radians(camera.fieldOfView) * 0.5f));
  const auto pixelsAcross = [&](glm::vec3 center, float size) {
    // The lower limit on depth serves centres beside or behind the camera whose sphere still
    // reaches into view: they count as huge and get the full mesh.
    return size * pixelsAtUnitDepth / std::max((toCamera * glm::vec4(center, 1.f)).z, 1e-3f);
  };
  RenderWorld& world = scene.System<RenderWorld>();
  for (MeshRenderer* renderer : world.renderers()) {
    const Mesh* mesh = renderer->mesh().get();
    const Material* material = renderer->material().get();
    if (!renderer->visible || !mesh || !material || mesh->indices.empty()) continue;
    const glm::mat4& model = renderer->transform().localToWorld();
    // The bounds fields are read directly below, so they must be brought up to date first.
    renderer->UpdateBounds();
    const glm::vec3 worldCenter = glm::vec3(model * glm::vec4(renderer->_boundsCenter, 1.f));
    const float worldRadius = renderer->_boundsRadius * MaxScale(model);
    const InstanceData instance{model, renderer->tint, renderer->glow};
    if (view.Intersects(worldCenter, worldRadius)) {
      const Mesh* drawn = mesh;
      if (!renderer->_lowDetail.empty()) {
        // MeshAt expects the diameter of the bounding sphere, hence twice the radius.
        drawn = renderer->MeshAt(pixelsAcross(worldCenter, 2.f * worldRadius));
        if (drawn != mesh) ++_stats.lowDetail;
      }
      _mainBatcher.Add(drawn, material, instance);
      // The box's height in the world: |rows of the rotation × scale| · half size.
      const glm::vec3 h = renderer->_boundsHalfSize;
      // A box with half size (1, 2, 1) turned 90° about Z has |model[0][1]| = 1 and the other two
      // terms 0, so its half height is 1.
      const float halfHeight = std::abs(model[0][1]) * h.x + std::abs(model[1][1]) * h.y + std::abs(model[2][1]) * h.z;
      _contentLow = std::min(_contentLow, worldCenter.y - halfHeight);
      _contentHigh = std::max(_contentHigh, worldCenter.y + halfHeight);
    } else {
      ++_stats.culled;
    }
    // Casters are listed even when the camera does not see them, because their shadow may still
    // fall into view. PrepareShadows tests the stored sphere against the light's box and sets the
    // last field.
    if (_shadowsOn && renderer->castShadows) _casters.push_back(Caster{renderer, instance, worldCenter, worldRadius, false});
  }
  for (ParticleBurst* burst : world.bursts())
    for (int i = 0; i < burst->aliveCount(); ++i) {
      const Particle& p = burst->particles()[static_cast<std::size_t>(i)];
      const float size = ParticleBurst::SizeAt(p);
      // The size serves as the radius: half the diagonal of a cube is 0.87 of its edge, so the
      // sphere covers it at any spin.
      if (size <= 0.f || !view.Intersects(p.position, size)) continue;
      // A few pixels across, a six-faced chip looks the same as the cube at half its triangles.
      const Mesh* mesh =
          pixelsAcross(p.position, size) < kParticleChipBelowPixels ? _particleChip.get() : _particleMesh.get();
      InstanceData instance;
      // Read from the right: scale, turn about the particle's own centre, then move into place.
      instance.model = glm::translate(glm::mat4(1.f), p.position) *
                       glm::rotate(glm::mat4(1.f), glm::radians(p.spin), glm::vec3(0.3f, 1.f, 0.2f)) *
                       glm::scale(glm::mat4(1.f), glm::vec3(size));
      instance.color = p.color;
      _mainBatcher.Add(mesh, _particleMaterial.get(), instance);
    }
  _mainBatcher.Build();
}

// Hands out the buffers in turn, so an upload is less likely to hit one that the GPU is still
// reading for an earlier draw.
unsigned Renderer::NextInstanceBuffer() {
  const unsigned buffer = _instanceBuffers[_nextInstanceBuffer];
  _nextInstanceBuffer = (_nextInstanceBuffer + 1) % kInstanceBuffers;
  return buffer;
}

// Copies the batcher's sorted instances into `buffer`, in the same order, so that a batch's
// `first` is also its index in the buffer. Build must have run.
void Renderer::UploadInstances(const RenderBatcher& batcher, unsigned buffer) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  const std::vector<InstanceData>& instances = batcher.instances();
  _upload.resize(instances.size());
  for (std::size_t i = 0; i < instances.size(); ++i) {
    const glm::mat4& m = instances[i].model;
    GpuInstance& g = _upload[i];
    // glm stores columns, so row r takes element r of each column. The fourth row of a model
    // matrix is 0, 0, 0, 1 and is not sent.
    for (int r = 0; r < 3; ++r) g.rows[r] = glm::vec4(m[0][r], m[1][r], m[2][r], m[3][r]);
    g.color = instances[i].color;
    g.glow = instances[i].glow;
  }
  const auto bytes = static_cast<GLsizeiptr>(_upload.size() * sizeof(GpuInstance));
  GLint64 capacity = 0;
  glGetBufferParameteri64v(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &capacity);
  // 1000 bytes that do not fit get a buffer of 1250, so a slowly growing scene does not reallocate
  // each frame.
  if (capacity < bytes)  // grow with room to spare; otherwise the storage is kept and overwritten
    glBufferData(GL_ARRAY_BUFFER, bytes + bytes / 4, nullptr, GL_DYNAMIC_DRAW);
  if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, _upload.data());
}

// Selects a batch's instances by moving the attribute pointers to its first one. The pointers are
// recorded in the bound vertex array, so MeshCache::Bind has to come before this, and it must be
// repeated for each batch because meshes are shared between passes and buffers.
void Renderer::PointInstances(unsigned buffer, std::size_t first) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  const std::size_t base = first * sizeof(GpuInstance);
  constexpr auto kStride = static_cast<GLsizei>(sizeof(GpuInstance));
  for (int i = 0; i < MeshCache::kInstanceAttributes; ++i)
    glVertexAttribPointer(static_cast<GLuint>(MeshCache::kFirstInstanceAttribute + i), 4, GL_FLOAT, GL_FALSE, kStride,
                          reinterpret_cast<void*>(base + static_cast<std::size_t>(i) * sizeof(glm::vec4)));
}

// Sets the whole state a shadow pass depends on, whatever was drawn before. The depth mask matters
// for the clear as well, since glClear leaves depth untouched while it is off.
void Renderer::BindShadowTarget(const ShadowTarget& target) {
  glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
  glViewport(0, 0, _shadowSize, _shadowSize);
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);  // thin and open meshes cast too
}

// Draws into the shadow target that the caller has bound. An empty batcher draws nothing, so a
// target that was just cleared stays a map without shadows.
void Renderer::DrawShadowCasters(const RenderBatcher& batcher, unsigned instanceBuffer) {
  if (batcher.batches().empty()) return;
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depths a little away from the light, so that lit faces do not shadow
  // themselves in stripes.
  glPolygonOffset(2.f, 4.f);
  UploadInstances(batcher, instanceBuffer);
  ShaderProgram& depth = _shaders.Get("depth");
  depth.Use();
  depth.Set("uViewProjection", _shadowViewProjection);
  for (const DrawBatch& batch : batcher.batches()) {
    GpuMesh& gpu = _meshes.Bind(*batch.mesh, _frame);
    PointInstances(instanceBuffer, batch.first);
    glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(batch.count));
    ++_stats.drawCalls;
    ++_stats.shadowDrawCalls;
    _stats.shadowTriangles += static_cast<std::int64_t>(gpu.indexCount / 3) * static_cast<std::int64_t>(batch.count);
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
}

// Doubles with each time the renderer has left the kept map: at a `_restless` of 3 it waits eight
// times kStillFrames. kMaxRestless bounds the shift.
int Renderer::SettleFrames(const MeshRenderer& renderer) { return kStillFrames << renderer._restless; }

// Picks the map that DrawBatches samples through `_sampledShadow`. Runs after Collect, whose
// casters and height range it uses. In a frame where nothing moves and the window holds, no shadow
// is drawn at all.
void Renderer::PrepareShadows(const Camera& camera, const Light& light) {
  EnsureShadowMap(light.shadowMapSize);
  const glm::mat4 viewProjection = ShadowViewProjection(camera, light);
  // The kept depths belong to the old matrix; a moved window or a turned light makes them useless.
  if (viewProjection != _shadowViewProjection) {
    _shadowViewProjection = viewProjection;
    _stillValid = false;
  }
  _shadowFrustum = Frustum(_shadowViewProjection);
  // Sort the casters the light sees into kept and moving ones. A kept caster that moves makes the
  // kept map redraw without it, and waits twice as long as before to go back in, so a block that
  // is struck again and again stays with the moving ones. Casters that have settled join when the
  // map is redrawn anyway, or at most every kJoinFrames, so settling never redraws it frame after
  // frame. The signature of the kept casters in view says whether the map still shows them.
  bool redraw = !_stillValid;
  int settled = 0;
  for (Caster& caster : _casters) {
    caster.seen = _shadowFrustum.Intersects(caster.center, caster.radius);
    if (!caster.seen) continue;
    MeshRenderer& r = *caster.renderer;
    const Mesh& mesh = *r.shadowMesh();
    // Changes when the transform's version, the shadow mesh or that mesh's version does, so
    // swapping the low-detail mesh counts as moving too.
    const std::uint64_t key =
        HashMix(HashMix(r.transform().version(), mesh.uid()), static_cast<std::uint64_t>(mesh.version()) + 1u);
    if (key != r._castKey) {
      r._castKey = key;
      r._stillFrames = 0;
      if (r._keptShadow) {
        r._keptShadow = false;
        r._restless = std::min(r._restless + 1, kMaxRestless);
        // The old depths still show the caster where it stood, and nothing can be erased from a
        // depth map, so it is drawn again without it.
        redraw = true;
      }
    } else if (r._stillFrames < SettleFrames(r)) {
      // The count stops at the threshold, so a caster that stays still for hours does not overflow
      // it.
      ++r._stillFrames;
    }
    if (!r._keptShadow && r._stillFrames >= SettleFrames(r)) ++settled;
  }
  // No redraw is requested here: the newly kept casters change the signature computed below, and
  // that triggers it.
  if (settled > 0 && (redraw || _frame - _lastJoin >= kJoinFrames)) {
    for (const Caster& caster : _casters)
      if (caster.seen && caster.renderer->_stillFrames >= SettleFrames(*caster.renderer))
        caster.renderer->_keptShadow = true;
    _lastJoin = _frame;
  }
  std::uint64_t signature = HashMix(0, static_cast<std::uint64_t>(_shadowSize));
  _movingBatcher.Clear();
  for (const Caster& caster : _casters) {
    if (!caster.seen) continue;
    MeshRenderer& r = *caster.renderer;
    // Depth needs no material: group the shadow passes by mesh only.
    if (r._keptShadow) {
      // Folding in the identity as well as the key catches a kept caster that entered or left the
      // light's box, was hidden or was removed. The order counts too, so a reordered list costs
      // one extra redraw.
      signature = HashMix(HashMix(signature, reinterpret_cast<std::uintptr_t>(&r)), r._castKey);
    } else {
      _movingBatcher.Add(r.shadowMesh(), nullptr, caster.instance);
      ++_stats.movingCasters;
    }
  }
  // `redraw` covers a changed window or a caster that moved out; the signature covers changes in
  // the set of kept casters.
  if (redraw || signature != _stillSignature) {
    _shadowBatcher.Clear();
    for (const Caster& caster : _casters)
      if (caster.seen && caster.renderer->_keptShadow)
        _shadowBatcher.Add(caster.renderer->shadowMesh(), nullptr, caster.instance);
    _shadowBatcher.Build();
    BindShadowTarget(_stillShadow);
    glClear(GL_DEPTH_BUFFER_BIT);
    // The kept map has an instance buffer of its own, outside the rotation that the per-frame
    // passes use.
    DrawShadowCasters(_shadowBatcher, _stillInstances);
    _stillSignature = signature;
    _stillValid = true;
    _stats.stillShadowsDrawn = true;
  }
  _sampledShadow = _stillShadow.texture;
  // Counts this frame's moving casters, as Render resets the stats at the start. With none, the
  // kept map is sampled directly and the copy is saved.
  if (_stats.movingCasters > 0) {
    // This frame's map: the kept one, copied, with the moving casters drawn over it.
    _movingBatcher.Build();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _stillShadow.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _liveShadow.framebuffer);
    // A depth blit must use GL_NEAREST and matching formats. It overwrites the whole live map, so
    // that one needs no clear.
    glBlitFramebuffer(0, 0, _shadowSize, _shadowSize, 0, 0, _shadowSize, _shadowSize, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    BindShadowTarget(_liveShadow);
    DrawShadowCasters(_movingBatcher, NextInstanceBuffer());
    _sampledShadow = _liveShadow.texture;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Draws the batches in the order Build left them, into the framebuffer that is bound. Sorting by
// shader keeps program changes few, and uniforms are set again only when the program or the
// material changes. A null `light` gives the fallback sun without shadows.
void Renderer::DrawBatches(const RenderBatcher& batcher, unsigned instanceBuffer, const glm::mat4& viewProjection,
                           const Light* light) {
  UploadInstances(batcher, instanceBuffer);
  glActiveTexture(GL_TEXTURE0 + kShadowUnit);
  glBindTexture(GL_TEXTURE_2D, _sampledShadow);
  // Fronts are counter-clockwise in the world's numbers; the flip onto GL's axes mirrors them.
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  // Takes the light's clip space, −1 to 1, to the 0 to 1 of texture coordinates and stored depth:
  // −1 × 0.5 + 0.5 = 0.
  const glm::mat4 toTexture = glm::translate(glm::mat4(1.f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.f), glm::vec3(0.5f));
  ShaderProgram* current = nullptr;
  const Material* currentMaterial = nullptr;
  for (const DrawBatch& batch : batcher.batches()) {
    ShaderProgram& program = _shaders.ForMaterial(batch.material->shader());
    if (&program != current) {
      current = &program;
      // Uniforms belong to a program, so the material's values must be sent again after a switch.
      currentMaterial = nullptr;
      program.Use();
      program.Set("uViewProjection", viewProjection);
      program.Set("uShadowMatrix", toTexture * _shadowViewProjection);
      program.Set("uShadowMap", kShadowUnit);
      program.Set("uLightDirection", light ? light->direction() : kFallbackLightDirection);
      program.Set("uLightColor", light ? light->color * light->intensity : glm::vec3(0.8f));
      program.Set("uAmbient", light ? light->ambient : glm::vec3(0.5f));
      program.Set("uShadowStrength", _shadowsOn && light ? light->shadowStrength : 0.f);
    }
    const Material& material = *batch.material;
    if (&material != currentMaterial) {
      currentMaterial = &material;
      program.Set("uColor", material.color());
      program.Set("uGlow", material.GetVector("_GlowColor"));
      if (material.shader() == "ground") {
        const float big = 1e6f;  // no bounds given: lawn everywhere
        program.Set("uLawn", material.GetVector("_Lawn", glm::vec4(-big, big, -big, big)));
        program.Set("uLawnColor", material.GetColor("_LawnColor", kDefaultLawnColor));
        program.Set("uEarthColor", material.GetColor("_EarthColor", kDefaultEarthColor));
        // Kept above zero, so the shader does not get a border without width.
        program.Set("uLawnEdge", std::max(material.GetVector("_LawnEdge", glm::vec4(kDefaultLawnEdge)).x, 1e-3f));
      }
      if (material.doubleSided())
        glDisable(GL_CULL_FACE);
      else
        glEnable(GL_CULL_FACE);
      if (batch.transparent) {
        glEnable(GL_BLEND);
        // Alpha is blended with a factor of one, so an opaque target stays opaque: 0.5 + 1 × 0.5 =
        // 1.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Blended surfaces are still tested against the opaque ones but do not hide what is drawn
        // after them.
        glDepthMask(GL_FALSE);
      } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
      }
    }
    GpuMesh& gpu = _meshes.Bind(*batch.mesh, _frame);
    PointInstances(instanceBuffer, batch.first);
    glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(batch.count));
    ++_stats.drawCalls;
    _stats.instances += static_cast<int>(batch.count);
    _stats.triangles += static_cast<std::int64_t>(gpu.indexCount / 3) * static_cast<std::int64_t>(batch.count);
  }
  // The last batch may have been transparent; with the mask left off, the next depth clear would
  // do nothing.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

// Puts the quads of all labels into one vertex buffer and draws it in at most two calls: first the
// labels hidden by the scene, then those shown over it. Without an atlas there is no text.
void Renderer::DrawWorldText(Scene& scene, const Camera& camera) {
  const std::vector<WorldText*>& texts = scene.System<RenderWorld>().texts();
  if (texts.empty() || !_atlas) return;
  _textVertices.clear();
  std::vector<GlyphQuad>& glyphs = _textGlyphs;
  std::size_t depthTestedVertices = 0;
  const glm::vec3 cameraRight = camera.transform().right(), cameraUp = camera.transform().up();
  for (int pass = 0; pass < 2; ++pass) {  // depth-tested labels first, then the ones drawn on top
    for (WorldText* label : texts) {
      if (label->text.empty() || label->depthTest != (pass == 0)) continue;
      glyphs.clear();
      const unsigned generation = _atlas->generation();
      TextLayout::Layout(*_atlas, label->text, kWorldTextPixels, glm::vec2(0.f), glm::vec2(0.f), label->align, glyphs);
      if (_atlas->generation() != generation) {
        glyphs.clear();
        TextLayout::Layout(*_atlas, label->text, kWorldTextPixels, glm::vec2(0.f), glm::vec2(0.f), label->align, glyphs);
      }
      const Transform& t = label->transform();
      // World units per layout pixel: a size of 1.6 gives 0.025, so a glyph 40 pixels wide becomes
      // 1 unit.
      const float unit = label->size / kWorldTextPixels;
      // A label facing the camera takes the camera's axes and ignores its own scale; the others
      // follow their transform.
      const glm::vec3 right = (label->faceCamera ? cameraRight : t.right() * t.lossyScale().x) * unit;
      // Layout coordinates grow downward, hence the negated up axis.
      const glm::vec3 down = -(label->faceCamera ? cameraUp : t.up() * t.lossyScale().y) * unit;
      const glm::vec3 origin = t.position();
      const glm::vec4 c = label->color;
      for (const GlyphQuad& g : glyphs) {
        const glm::vec2 corners[4] = {g.min, {g.max.x, g.min.y}, g.max, {g.min.x, g.max.y}};
        const glm::vec2 uvs[4] = {g.uvMin, {g.uvMax.x, g.uvMin.y}, g.uvMax, {g.uvMin.x, g.uvMax.y}};
        // Two triangles that share the diagonal from corner 0 to corner 2.
        for (int k : {0, 1, 2, 0, 2, 3}) {
          const glm::vec3 p = origin + right * corners[k].x + down * corners[k].y;
          _textVertices.insert(_textVertices.end(), {p.x, p.y, p.z, uvs[k].x, uvs[k].y, c.r, c.g, c.b, c.a});
        }
      }
    }
    // Nine floats make a vertex. This count is where the second draw starts in the shared buffer.
    if (pass == 0) depthTestedVertices = _textVertices.size() / 9;
  }
  const std::size_t total = _textVertices.size() / 9;
  if (total == 0) return;
  glBindVertexArray(_textVao);
  glBindBuffer(GL_ARRAY_BUFFER, _textBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_textVertices.size() * sizeof(float)), _textVertices.data(),
               GL_STREAM_DRAW);
  ShaderProgram& text = _shaders.Get("text");
  text.Use();
  _glyphTexture.Bind(*_atlas, 0);
  text.Set("uAtlas", 0);
  text.Set("uViewProjection", camera.ViewProjectionMatrix());
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Glyph quads are mostly transparent; writing their depth would cut holes in the labels behind
  // them.
  glDepthMask(GL_FALSE);
  if (depthTestedVertices > 0) {
    glEnable(GL_DEPTH_TEST);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(depthTestedVertices));
    ++_stats.drawCalls;
  }
  if (total > depthTestedVertices) {
    glDisable(GL_DEPTH_TEST);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(depthTestedVertices), static_cast<GLsizei>(total - depthTestedVertices));
    ++_stats.drawCalls;
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  // The second range turned the depth test off; it is on again for whatever follows.
  glEnable(GL_DEPTH_TEST);
}

// The window size is in the units the camera and UI work in, the drawable size in real pixels;
// they differ on high-density screens.
void Renderer::Render(Scene& scene, const Window& window, const UiDrawList* ui) {
  Render(scene, window.size(), window.drawableSize(), ui);
}

// Does nothing for a drawable without area, such as a minimised window. `ui` may be null. Without
// a camera the frame is just the background and the UI, and no shadow work is done.
void Renderer::Render(Scene& scene, glm::ivec2 windowSize, glm::ivec2 drawableSize, const UiDrawList* ui) {
  if (!_initialized || drawableSize.x <= 0 || drawableSize.y <= 0) return;
  ++_frame;
  _stats = Stats{};
  _drawableSize = drawableSize;
  RenderWorld& world = scene.System<RenderWorld>();
  Camera* camera = world.mainCamera();
  const Light* light = world.mainLight();

  // The scene goes straight to the screen, or at a lower resolution into a target stretched onto it.
  const glm::ivec2 sceneSize =
      _renderScale < 1.f ? glm::max(glm::ivec2(glm::vec2(drawableSize) * _renderScale + 0.5f), glm::ivec2(1))
                         : drawableSize;
  glm::vec4 background(0.1f, 0.1f, 0.12f, 1.f);
  if (camera) {
    // Set before Collect, which builds its frustum from the camera, and given in window units
    // whatever the render scale.
    camera->SetScreenSize(glm::vec2(windowSize));
    background = camera->backgroundColor;
    // Decided before Collect, which lists casters only when it is true.
    _shadowsOn = light && light->shadows && light->shadowStrength > 0.f;
    Collect(scene, *camera, sceneSize.y);
    if (_shadowsOn) PrepareShadows(*camera, *light);
  }

  // Compared by size, not by scale: at 0.99 a side of 40 rounds back to 40, and if both sides do,
  // the extra target is skipped. At 0.75, 1920×1080 is rendered as 1440×810.
  if (sceneSize != drawableSize)
    EnsureSceneTarget(sceneSize);
  else
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, sceneSize.x, sceneSize.y);
  // Depth is cleared only while the mask is on.
  glDepthMask(GL_TRUE);
  glClearColor(background.r, background.g, background.b, 1.f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (camera) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    DrawBatches(_mainBatcher, NextInstanceBuffer(), camera->ViewProjectionMatrix(), light);
    DrawWorldText(scene, *camera);
  }
  if (sceneSize != drawableSize) {
    // Colour alone is stretched onto the screen; the depth of the small target is not needed any
    // more.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _sceneFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, sceneSize.x, sceneSize.y, 0, 0, drawableSize.x, drawableSize.y, GL_COLOR_BUFFER_BIT,
                      GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The UI is drawn at full resolution, so it stays sharp at a low render scale.
    glViewport(0, 0, drawableSize.x, drawableSize.y);
  }
  if (ui && !ui->items().empty()) {
    // The last argument is pixels per window unit: a drawable 2880 wide in a window of 1440 gives
    // 2.
    _ui.Draw(*ui, _atlas.get(), &_glyphTexture, _shaders.Get("ui"), glm::vec2(windowSize),
             windowSize.x > 0 ? static_cast<float>(drawableSize.x) / static_cast<float>(windowSize.x) : 1.f);
    ++_stats.drawCalls;
  }
  glBindVertexArray(0);
  // Checked once in kEvictFrames frames, so a mesh can stay for nearly twice that long after its
  // last draw.
  if (_frame % kEvictFrames == 0) _meshes.Evict(_frame, kEvictFrames);
}

// Reads back the picture on the default framebuffer, so it belongs after Render and before the
// buffers are swapped, as a swap leaves the back buffer undefined.
bool Renderer::SaveScreenshot(const std::string& path) {
  if (!_initialized || _drawableSize.x <= 0) {
    Log::Errorf("screenshot: {}: nothing has been drawn yet", path);
    return false;
  }
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(_drawableSize.x) * _drawableSize.y * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // Rows follow each other without padding, giving exactly the width × height × 4 bytes that
  // PngWriter checks for.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, _drawableSize.x, _drawableSize.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;  // the window is opaque
  std::string error;
  // `true` because glReadPixels delivers the bottom row first.
  if (!PngWriter::Write(path, _drawableSize.x, _drawableSize.y, pixels, true, error)) {
    Log::Error(error);
    return false;
  }
  return true;
}

}  // namespace engine
