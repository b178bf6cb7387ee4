#pragma once
// Draws a Scene with OpenGL: the shadow map of the main light, the mesh renderers grouped into
// instanced draws after frustum culling, particle bursts, world labels, then the interface draw
// list on top. The frame loop makes one after the Window's context exists and calls Render()
// once per frame (after the scene's update, before Swap). It owns every GL object it makes.
// Casters that have stood still for a while are drawn into a shadow map that is kept between
// frames and redrawn only when one of them (or the light's view) changes; moving casters are
// drawn over a copy of it each frame.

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
#include "platform/render/TextLayout.h"
#include "platform/render/UiRenderer.h"

namespace engine {

class Camera;
class GlyphAtlas;
class Light;
class MeshRenderer;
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
    int lowDetail = 0;        // renderers drawn with their low-detail mesh, being small on screen
    bool stillShadowsDrawn = false;  // the kept shadow map of still casters was redrawn this frame
    int movingCasters = 0;    // casters drawn into this frame's shadow map over the kept one
  };

  // Frames a caster must stand still (transform and mesh unchanged) to join the kept shadow map,
  // doubled each time it has moved out of it again, up to kMaxRestless times.
  static constexpr int kStillFrames = 30;
  static constexpr int kMaxRestless = 5;
  // Settled casters join the kept map when it is redrawn, or at most this often.
  static constexpr int kJoinFrames = 120;

  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Builds the shaders and buffers in the current GL context; false with a one-line error.
  bool Initialize(std::string& error);

  // Draws the scene's main camera view into the default framebuffer, then `ui` (may be null).
  void Render(Scene& scene, glm::ivec2 windowSize, glm::ivec2 drawableSize, const UiDrawList* ui = nullptr);
  void Render(Scene& scene, const Window& window, const UiDrawList* ui = nullptr);

  // Draws the 3D scene at this fraction of the drawable size (0.25 to 1) and stretches it onto the
  // screen; the interface stays sharp at full size. 1 by default: a knob for slow devices, since a
  // software rasteriser's cost follows the pixel count.
  void SetRenderScale(float scale);
  float renderScale() const { return _renderScale; }

  // Writes what was last drawn (call before Swap) as a PNG; false with an error line logged.
  bool SaveScreenshot(const std::string& path);

  const Stats& stats() const { return _stats; }
  GlyphAtlas* glyphAtlas() const { return _atlas.get(); }

 private:
  struct Caster {
    MeshRenderer* renderer;
    InstanceData instance;
    glm::vec3 center;
    float radius;
    bool seen;  // inside the light's view this frame
  };
  // What one instance costs the vertex shader: the affine model matrix as three rows, colour, glow.
  struct GpuInstance {
    glm::vec4 rows[3];
    glm::vec4 color;
    glm::vec4 glow;
  };
  struct ShadowTarget {
    unsigned framebuffer = 0, texture = 0;
  };

  void Collect(Scene& scene, const Camera& camera, int pictureHeight);
  void PrepareShadows(const Camera& camera, const Light& light);
  static int SettleFrames(const MeshRenderer& renderer);
  void DrawShadowCasters(const RenderBatcher& batcher, unsigned instanceBuffer);
  void DrawBatches(const RenderBatcher& batcher, unsigned instanceBuffer, const glm::mat4& viewProjection,
                   const Light* light);
  void DrawWorldText(Scene& scene, const Camera& camera);
  void UploadInstances(const RenderBatcher& batcher, unsigned buffer);
  void PointInstances(unsigned buffer, std::size_t first);
  glm::mat4 ShadowViewProjection(const Camera& camera, const Light& light);
  void EnsureShadowMap(int size);
  void BindShadowTarget(const ShadowTarget& target);
  void EnsureSceneTarget(glm::ivec2 size);
  unsigned NextInstanceBuffer();

  ShaderLibrary _shaders;
  MeshCache _meshes;
  RenderBatcher _mainBatcher, _shadowBatcher;
  UiRenderer _ui;
  std::unique_ptr<GlyphAtlas> _atlas;
  GlyphTexture _glyphTexture;
  std::shared_ptr<Mesh> _particleMesh, _particleChip;  // a burst's cube, and what stands in for it when tiny
  std::shared_ptr<Material> _particleMaterial;

  RenderBatcher _movingBatcher;
  // Instance buffers used in turn, so a buffer is rewritten only after the rasteriser has long
  // finished with the frame that read it (no stall, no new storage each frame).
  static constexpr int kInstanceBuffers = 8;
  unsigned _instanceBuffers[kInstanceBuffers] = {};
  int _nextInstanceBuffer = 0;
  unsigned _stillInstances = 0;  // the kept shadow map's casters, uploaded when it is redrawn
  ShadowTarget _stillShadow, _liveShadow;  // kept map of still casters; this frame's copy with moving ones
  unsigned _sampledShadow = 0;             // the texture the lit shaders read this frame
  int _shadowSize = 0;
  glm::mat4 _shadowViewProjection{1.f};
  glm::vec3 _shadowLo{0.f}, _shadowHi{0.f};  // the shadow window in the light's view, kept while it holds the view
  std::uint64_t _stillSignature = 0;  // of the view and casters the kept map was drawn with
  bool _stillValid = false;
  std::int64_t _lastJoin = -kJoinFrames;  // the frame settled casters last joined the kept map
  bool _shadowsOn = false;
  Frustum _shadowFrustum;
  std::vector<Caster> _casters;
  std::vector<GpuInstance> _upload;  // the batch being uploaded, in the shaders' layout
  float _contentLow = 0.f, _contentHigh = 0.f;  // height range of what the camera sees, for the shadow fit

  unsigned _textVao = 0, _textBuffer = 0;
  std::vector<float> _textVertices;
  std::vector<GlyphQuad> _textGlyphs;

  float _renderScale = 1.f;
  unsigned _sceneFramebuffer = 0, _sceneColor = 0, _sceneDepth = 0;  // the scaled-down scene, when scale < 1
  glm::ivec2 _sceneSize{0};

  glm::ivec2 _drawableSize{0};
  std::int64_t _frame = 0;
  Stats _stats;
  bool _initialized = false;
};

}  // namespace engine
