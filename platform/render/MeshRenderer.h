#pragma once
// Draws a shared Mesh with a shared Material at its object's transform. Renderers that share the
// same mesh and material are drawn together in one instanced call; the per-renderer tint and glow
// ride along per instance, so a blinking block does not need a material of its own. A renderer
// may carry a cheaper low-detail mesh, drawn while it is small on screen and in the shadow map.
// It adds itself to the scene's RenderWorld while enabled.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace engine {

class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material, bool castShadows = true)
      : castShadows(castShadows), _mesh(std::move(mesh)), _material(std::move(material)) {}

  const std::shared_ptr<Mesh>& mesh() const { return _mesh; }
  const std::shared_ptr<Material>& material() const { return _material; }
  void SetMesh(std::shared_ptr<Mesh> mesh) { _mesh = std::move(mesh); }
  void SetMaterial(std::shared_ptr<Material> material) { _material = std::move(material); }

  // Cheaper stand-ins for mesh(), of the same size and pivot: each is drawn instead of it while the
  // renderer's bounding sphere is less than `belowPixels` across in the rendered picture (the
  // coarsest that qualifies wins), and the first one added (the finest) always in the shadow map,
  // where a few texels hold the whole shape. Add finer ones first, with larger thresholds.
  void AddLowDetail(std::shared_ptr<Mesh> mesh, float belowPixels);
  void ClearLowDetail() { _lowDetail.clear(); }
  // The mesh drawn when the bounding sphere is `pixels` across.
  const Mesh* MeshAt(float pixels) const;
  // What the shadow map is drawn with.
  const Mesh* shadowMesh() const { return _lowDetail.empty() ? _mesh.get() : _lowDetail.front().mesh.get(); }

  bool castShadows = true;
  bool visible = true;          // hidden renderers keep their place but draw nothing
  glm::vec4 tint{1.f};          // multiplies the material colour, per instance
  glm::vec4 glow{0.f};          // emissive rgb × strength (a), added to the material's "_GlowColor"

  // The mesh's bounding sphere in its own space, recomputed when the mesh changes.
  void LocalBounds(glm::vec3& center, float& radius);
  // The mesh's bounding box in its own space (half size), from the same cache.
  void LocalBox(glm::vec3& center, glm::vec3& halfSize);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderWorld;
  friend class Renderer;
  void UpdateBounds();
  std::shared_ptr<Mesh> _mesh;
  std::shared_ptr<Material> _material;
  struct LowDetail {
    std::shared_ptr<Mesh> mesh;
    float belowPixels;
  };
  std::vector<LowDetail> _lowDetail;  // finest first, thresholds falling
  std::size_t _worldIndex = 0;  // slot in RenderWorld::renderers()
  const Mesh* _boundsMesh = nullptr;
  unsigned _boundsVersion = ~0u;
  glm::vec3 _boundsCenter{0.f};
  glm::vec3 _boundsHalfSize{0.f};
  float _boundsRadius = 0.f;
  // What the shadow pass last saw of this renderer (transform and mesh), and for how many frames
  // it has stayed so: still casters go into the shadow map that is kept between frames.
  std::uint64_t _castKey = 0;
  int _stillFrames = 0;
  bool _keptShadow = false;  // drawn into the kept map
  int _restless = 0;         // times it moved out of the kept map: it waits longer to go back
};

}  // namespace engine
