#pragma once
// Draws a Scene with OpenGL: the shadow map of the main light, the mesh renderers grouped into
// instanced draws after frustum culling, particle bursts, world labels, then the interface draw
// list on top. The frame loop makes one after the Window's context exists and calls Render()
// once per frame (after the scene's update, before Swap). It owns every GL object it makes.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "platform/render/Frustum.h"
#include "platform/render/GlyphTexture.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshCache.h"
#include "platform/render/RenderBatcher.h"
#include "platform/render/ShaderLibrary.h"
#include "platform/render/UiRenderer.h"

namespace engine {

class Camera;
class GlyphAtlas;
class Light;
class Scene;
class Window;
struct UiDrawList;

class Renderer {
 public:
  struct Stats {
    int drawCalls = 0;        // every glDraw* of the frame, shadow and interface included
    int shadowDrawCalls = 0;
    std::int64_t triangles = 0;        // in the main pass (instances × mesh triangles)
    std::int64_t shadowTriangles = 0;
    int instances = 0;        // drawn in the main pass
    int culled = 0;           // renderers left out by the camera's frustum
  };

  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Builds the shaders and buffers in the current GL context; false with a one-line error.
  bool Initialize(std::string& error);

  // Draws the scene's main camera view into the default framebuffer, then `ui` (may be null).
  void Render(Scene& scene, glm::ivec2 windowSize, glm::ivec2 drawableSize, const UiDrawList* ui = nullptr);
  void Render(Scene& scene, const Window& window, const UiDrawList* ui = nullptr);

  // Writes what was last drawn (call before Swap) as a PNG; false with an error line logged.
  bool SaveScreenshot(const std::string& path);

  const Stats& stats() const { return _stats; }
  GlyphAtlas* glyphAtlas() const { return _atlas.get(); }

 private:
  void Collect(Scene& scene, const Camera& camera);
  void RenderShadowMap(const Light& light);
  void DrawBatches(const RenderBatcher& batcher, unsigned instanceBuffer, const glm::mat4& viewProjection,
                   const Light* light);
  void DrawWorldText(Scene& scene, const Camera& camera);
  void UploadInstances(const RenderBatcher& batcher, unsigned buffer);
  void PointInstances(unsigned buffer, std::size_t first);
  glm::mat4 ShadowViewProjection(const Camera& camera, const Light& light) const;
  void EnsureShadowMap(int size);

  ShaderLibrary _shaders;
  MeshCache _meshes;
  RenderBatcher _mainBatcher, _shadowBatcher;
  UiRenderer _ui;
  std::unique_ptr<GlyphAtlas> _atlas;
  GlyphTexture _glyphTexture;
  std::shared_ptr<Mesh> _particleMesh;
  std::shared_ptr<Material> _particleMaterial;

  unsigned _mainInstances = 0, _shadowInstances = 0;
  unsigned _shadowFramebuffer = 0, _shadowTexture = 0;
  int _shadowSize = 0;
  glm::mat4 _shadowViewProjection{1.f};
  bool _shadowsOn = false;
  Frustum _shadowFrustum;

  unsigned _textVao = 0, _textBuffer = 0;
  std::vector<float> _textVertices;

  glm::ivec2 _drawableSize{0};
  std::int64_t _frame = 0;
  Stats _stats;
  bool _initialized = false;
};

}  // namespace engine
