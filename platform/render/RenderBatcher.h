#pragma once
// Groups the instances submitted in a frame by (mesh, material) so each group is one instanced
// draw call, and lays their per-instance data out contiguously for a single upload. Pure CPU work
// with no GL, so the grouping is tested headless; the Renderer fills one per pass each frame. Groups
// and buffers are kept from frame to frame, so a steady scene is batched without heap allocations.

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

namespace engine {

class Material;
class Mesh;

// What the instanced shaders read per instance (24 floats).
struct InstanceData {
  glm::mat4 model{1.f};
  glm::vec4 color{1.f};  // tint × material colour is done in the shader; this is the tint
  glm::vec4 glow{0.f};
};

struct DrawBatch {
  const Mesh* mesh = nullptr;
  const Material* material = nullptr;
  std::size_t first = 0;  // into instances()
  std::size_t count = 0;
  bool transparent = false;  // drawn after the opaque batches, blended
};

class RenderBatcher {
 public:
  static constexpr int kForgetAfterFrames = 300;  // a (mesh, material) pair unused this long gives its slot back

  void Clear();
  void Add(const Mesh* mesh, const Material* material, const InstanceData& instance);
  // Groups everything added since Clear(). Batches come out in this order: opaque ones, then the
  // opaque "ground" ones (full-screen floors drawn last, so the depth test rejects the pixels the
  // field hides), then transparent ones; within each, by shader name, then in the order their
  // (mesh, material) pair was first added. Instances keep their order.
  void Build();

  const std::vector<DrawBatch>& batches() const { return _batches; }
  const std::vector<InstanceData>& instances() const { return _sorted; }
  std::size_t submittedCount() const { return _submitted.size(); }

 private:
  struct Key {
    const Mesh* mesh;
    const Material* material;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const {
      return std::hash<const void*>()(k.mesh) * 31u ^ std::hash<const void*>()(k.material);
    }
  };
  struct Group {
    DrawBatch batch;
    std::uint64_t firstSeen = 0;  // the order pairs were first added in
    int idleFrames = 0;           // Clear() calls since the pair was last added
    bool live = false;            // false: a free slot
  };
  struct Submitted {
    std::size_t group;
    InstanceData data;
  };
  static int Rank(const DrawBatch& batch);

  std::unordered_map<Key, std::size_t, KeyHash> _groupOf;  // into _groups
  std::vector<Group> _groups;
  std::vector<std::size_t> _freeGroups;  // slots of forgotten pairs, reused first
  std::uint64_t _nextSeen = 0;
  std::vector<Submitted> _submitted;
  std::vector<InstanceData> _sorted;
  std::vector<DrawBatch> _batches;
  std::vector<std::size_t> _order, _cursor;
};

}  // namespace engine
