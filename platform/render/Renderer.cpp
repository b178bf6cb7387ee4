#include "platform/render/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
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
constexpr std::int64_t kEvictFrames = 300; // a mesh not drawn for ~5 s at 60 fps gives its buffers back
constexpr float kWorldTextPixels = 64.f;   // world labels are laid out at this pixel size, then scaled
constexpr glm::vec4 kDefaultLawnColor{0.42f, 0.71f, 0.29f, 1.f};   // fresh grass
constexpr glm::vec4 kDefaultEarthColor{0.62f, 0.47f, 0.32f, 1.f};  // dry dirt
constexpr float kDefaultLawnEdge = 0.35f;  // world units of soft border between lawn and earth
// Without a light in the scene, shapes are still readable: a sun from the upper left and front.
const glm::vec3 kFallbackLightDirection = glm::normalize(glm::vec3(0.35f, -1.f, 0.45f));

float MaxScale(const glm::mat4& m) {
  return std::sqrt(std::max({glm::dot(glm::vec3(m[0]), glm::vec3(m[0])), glm::dot(glm::vec3(m[1]), glm::vec3(m[1])),
                             glm::dot(glm::vec3(m[2]), glm::vec3(m[2]))}));
}

}  // namespace

Renderer::Renderer() = default;

Renderer::~Renderer() {
  if (!_initialized) return;
  glDeleteBuffers(1, &_mainInstances);
  glDeleteBuffers(1, &_shadowInstances);
  glDeleteFramebuffers(1, &_shadowFramebuffer);
  glDeleteTextures(1, &_shadowTexture);
  glDeleteVertexArrays(1, &_textVao);
  glDeleteBuffers(1, &_textBuffer);
}

bool Renderer::Initialize(std::string& error) {
  if (!_shaders.Build(error)) return false;
  glGenBuffers(1, &_mainInstances);
  glGenBuffers(1, &_shadowInstances);
  EnsureShadowMap(1024);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    error = "render: the shadow map framebuffer is incomplete";
    return false;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);

  glGenVertexArrays(1, &_textVao);
  glGenBuffers(1, &_textBuffer);
  glBindVertexArray(_textVao);
  glBindBuffer(GL_ARRAY_BUFFER, _textBuffer);
  constexpr GLsizei kStride = 9 * sizeof(float);  // position, uv, colour
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kStride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<void*>(5 * sizeof(float)));
  glBindVertexArray(0);

  if (const Font* font = Font::Default()) _atlas = std::make_unique<GlyphAtlas>(*font);  // else: no text, logged
  _particleMesh = std::make_shared<Mesh>(MeshBuilder::Box(glm::vec3(1.f)));
  _particleMaterial = std::make_shared<Material>("lit");
  _initialized = true;
  return true;
}

void Renderer::EnsureShadowMap(int size) {
  size = std::clamp(size, 256, 4096);
  if (size == _shadowSize && _shadowTexture) {
    glBindFramebuffer(GL_FRAMEBUFFER, _shadowFramebuffer);
    return;
  }
  _shadowSize = size;
  if (!_shadowTexture) glGenTextures(1, &_shadowTexture);
  if (!_shadowFramebuffer) glGenFramebuffers(1, &_shadowFramebuffer);
  glBindTexture(GL_TEXTURE_2D, _shadowTexture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindFramebuffer(GL_FRAMEBUFFER, _shadowFramebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _shadowTexture, 0);
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
}

glm::mat4 Renderer::ShadowViewProjection(const Camera& camera, const Light& light) const {
  const glm::mat4 lightView = Camera::ToOpenGlEye() * glm::inverse(glm::mat4_cast(light.transform().rotation()));
  const float far = std::min(camera.farClip, light.shadowDistance);
  glm::vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
  const glm::vec2 screen = camera.screenSize();
  for (float depth : {camera.nearClip, far})
    for (glm::vec2 corner : {glm::vec2(0.f), glm::vec2(screen.x, 0.f), glm::vec2(0.f, screen.y), screen}) {
      const glm::vec3 p = glm::vec3(lightView * glm::vec4(camera.ScreenToWorld(glm::vec3(corner, depth)), 1.f));
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
  // Snap the window to whole texels so the shadows do not crawl as the camera glides.
  const float texel = std::max(hi.x - lo.x, hi.y - lo.y) / static_cast<float>(_shadowSize);
  if (texel > 0.f) {
    lo = glm::vec3(glm::floor(glm::vec2(lo) / texel) * texel, lo.z);
    hi = glm::vec3(glm::ceil(glm::vec2(hi) / texel) * texel, hi.z);
  }
  // The eye looks down −z: the nearest points have the largest z.
  return glm::ortho(lo.x, hi.x, lo.y, hi.y, -(hi.z + kCasterMargin), -lo.z + 1.f) * lightView;
}

void Renderer::Collect(Scene& scene, const Camera& camera) {
  _mainBatcher.Clear();
  _shadowBatcher.Clear();
  const Frustum view(camera.ViewProjectionMatrix());
  RenderWorld& world = scene.System<RenderWorld>();
  for (MeshRenderer* renderer : world.renderers()) {
    const Mesh* mesh = renderer->mesh().get();
    const Material* material = renderer->material().get();
    if (!renderer->visible || !mesh || !material || mesh->indices.empty()) continue;
    const glm::mat4& model = renderer->transform().localToWorld();
    glm::vec3 center;
    float radius;
    renderer->LocalBounds(center, radius);
    const glm::vec3 worldCenter = glm::vec3(model * glm::vec4(center, 1.f));
    const float worldRadius = radius * MaxScale(model);
    const InstanceData instance{model, renderer->tint, renderer->glow};
    if (view.Intersects(worldCenter, worldRadius))
      _mainBatcher.Add(mesh, material, instance);
    else
      ++_stats.culled;
    // Depth needs no material: group the shadow pass by mesh only.
    if (_shadowsOn && renderer->castShadows && _shadowFrustum.Intersects(worldCenter, worldRadius))
      _shadowBatcher.Add(mesh, nullptr, instance);
  }
  for (ParticleBurst* burst : world.bursts())
    for (int i = 0; i < burst->aliveCount(); ++i) {
      const Particle& p = burst->particles()[static_cast<std::size_t>(i)];
      const float size = ParticleBurst::SizeAt(p);
      if (size <= 0.f || !view.Intersects(p.position, size)) continue;
      InstanceData instance;
      instance.model = glm::translate(glm::mat4(1.f), p.position) *
                       glm::rotate(glm::mat4(1.f), glm::radians(p.spin), glm::vec3(0.3f, 1.f, 0.2f)) *
                       glm::scale(glm::mat4(1.f), glm::vec3(size));
      instance.color = p.color;
      _mainBatcher.Add(_particleMesh.get(), _particleMaterial.get(), instance);
    }
  _mainBatcher.Build();
  _shadowBatcher.Build();
}

void Renderer::UploadInstances(const RenderBatcher& batcher, unsigned buffer) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  const auto bytes = static_cast<GLsizeiptr>(batcher.instances().size() * sizeof(InstanceData));
  glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);  // orphan last frame's copy
  if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, batcher.instances().data());
}

void Renderer::PointInstances(unsigned buffer, std::size_t first) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  const std::size_t base = first * sizeof(InstanceData);
  constexpr auto kStride = static_cast<GLsizei>(sizeof(InstanceData));
  for (int i = 0; i < MeshCache::kInstanceAttributes; ++i)
    glVertexAttribPointer(static_cast<GLuint>(MeshCache::kFirstInstanceAttribute + i), 4, GL_FLOAT, GL_FALSE, kStride,
                          reinterpret_cast<void*>(base + static_cast<std::size_t>(i) * sizeof(glm::vec4)));
}

void Renderer::RenderShadowMap(const Light& light) {
  EnsureShadowMap(light.shadowMapSize);
  glViewport(0, 0, _shadowSize, _shadowSize);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);  // thin and open meshes cast too
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(2.f, 4.f);
  UploadInstances(_shadowBatcher, _shadowInstances);
  ShaderProgram& depth = _shaders.Get("depth");
  depth.Use();
  depth.Set("uViewProjection", _shadowViewProjection);
  for (const DrawBatch& batch : _shadowBatcher.batches()) {
    GpuMesh& gpu = _meshes.Bind(*batch.mesh, _frame);
    PointInstances(_shadowInstances, batch.first);
    glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(batch.count));
    ++_stats.drawCalls;
    ++_stats.shadowDrawCalls;
    _stats.shadowTriangles += static_cast<std::int64_t>(gpu.indexCount / 3) * static_cast<std::int64_t>(batch.count);
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Renderer::DrawBatches(const RenderBatcher& batcher, unsigned instanceBuffer, const glm::mat4& viewProjection,
                           const Light* light) {
  UploadInstances(batcher, instanceBuffer);
  glActiveTexture(GL_TEXTURE0 + kShadowUnit);
  glBindTexture(GL_TEXTURE_2D, _shadowTexture);
  // Fronts are counter-clockwise in the world's numbers; the flip onto GL's axes mirrors them.
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  const glm::mat4 toTexture = glm::translate(glm::mat4(1.f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.f), glm::vec3(0.5f));
  ShaderProgram* current = nullptr;
  const Material* currentMaterial = nullptr;
  for (const DrawBatch& batch : batcher.batches()) {
    ShaderProgram& program = _shaders.ForMaterial(batch.material->shader());
    if (&program != current) {
      current = &program;
      currentMaterial = nullptr;
      program.Use();
      program.Set("uViewProjection", viewProjection);
      program.Set("uShadowMatrix", toTexture * _shadowViewProjection);
      program.Set("uShadowMap", kShadowUnit);
      program.Set("uShadowTexel", 0.75f / static_cast<float>(_shadowSize));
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
        program.Set("uLawnEdge", std::max(material.GetVector("_LawnEdge", glm::vec4(kDefaultLawnEdge)).x, 1e-3f));
      }
      if (material.doubleSided())
        glDisable(GL_CULL_FACE);
      else
        glEnable(GL_CULL_FACE);
      if (batch.transparent) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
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
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void Renderer::DrawWorldText(Scene& scene, const Camera& camera) {
  const std::vector<WorldText*>& texts = scene.System<RenderWorld>().texts();
  if (texts.empty() || !_atlas) return;
  _textVertices.clear();
  std::vector<GlyphQuad> glyphs;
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
      const float unit = label->size / kWorldTextPixels;
      const glm::vec3 right = (label->faceCamera ? cameraRight : t.right() * t.lossyScale().x) * unit;
      const glm::vec3 down = -(label->faceCamera ? cameraUp : t.up() * t.lossyScale().y) * unit;
      const glm::vec3 origin = t.position();
      const glm::vec4 c = label->color;
      for (const GlyphQuad& g : glyphs) {
        const glm::vec2 corners[4] = {g.min, {g.max.x, g.min.y}, g.max, {g.min.x, g.max.y}};
        const glm::vec2 uvs[4] = {g.uvMin, {g.uvMax.x, g.uvMin.y}, g.uvMax, {g.uvMin.x, g.uvMax.y}};
        for (int k : {0, 1, 2, 0, 2, 3}) {
          const glm::vec3 p = origin + right * corners[k].x + down * corners[k].y;
          _textVertices.insert(_textVertices.end(), {p.x, p.y, p.z, uvs[k].x, uvs[k].y, c.r, c.g, c.b, c.a});
        }
      }
    }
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
  glEnable(GL_DEPTH_TEST);
}

void Renderer::Render(Scene& scene, const Window& window, const UiDrawList* ui) {
  Render(scene, window.size(), window.drawableSize(), ui);
}

void Renderer::Render(Scene& scene, glm::ivec2 windowSize, glm::ivec2 drawableSize, const UiDrawList* ui) {
  if (!_initialized || drawableSize.x <= 0 || drawableSize.y <= 0) return;
  ++_frame;
  _stats = Stats{};
  _drawableSize = drawableSize;
  RenderWorld& world = scene.System<RenderWorld>();
  Camera* camera = world.mainCamera();
  const Light* light = world.mainLight();

  glm::vec4 background(0.1f, 0.1f, 0.12f, 1.f);
  if (camera) {
    camera->SetScreenSize(glm::vec2(windowSize));
    background = camera->backgroundColor;
    _shadowsOn = light && light->shadows && light->shadowStrength > 0.f;
    if (_shadowsOn) {
      EnsureShadowMap(light->shadowMapSize);
      _shadowViewProjection = ShadowViewProjection(*camera, *light);
      _shadowFrustum = Frustum(_shadowViewProjection);
    }
    Collect(scene, *camera);
    if (_shadowsOn) RenderShadowMap(*light);
  }

  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, drawableSize.x, drawableSize.y);
  glDepthMask(GL_TRUE);
  glClearColor(background.r, background.g, background.b, 1.f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (camera) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    DrawBatches(_mainBatcher, _mainInstances, camera->ViewProjectionMatrix(), light);
    DrawWorldText(scene, *camera);
  }
  if (ui && !ui->items.empty()) {
    _ui.Draw(*ui, _atlas.get(), &_glyphTexture, _shaders.Get("ui"), glm::vec2(windowSize),
             windowSize.x > 0 ? static_cast<float>(drawableSize.x) / static_cast<float>(windowSize.x) : 1.f);
    ++_stats.drawCalls;
  }
  glBindVertexArray(0);
  if (_frame % kEvictFrames == 0) _meshes.Evict(_frame, kEvictFrames);
}

bool Renderer::SaveScreenshot(const std::string& path) {
  if (!_initialized || _drawableSize.x <= 0) {
    Log::Errorf("screenshot: {}: nothing has been drawn yet", path);
    return false;
  }
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(_drawableSize.x) * _drawableSize.y * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, _drawableSize.x, _drawableSize.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;  // the window is opaque
  std::string error;
  if (!PngWriter::Write(path, _drawableSize.x, _drawableSize.y, pixels, true, error)) {
    Log::Error(error);
    return false;
  }
  return true;
}

}  // namespace engine
