#pragma once
// The scene's physics queries: ray cast, overlap box and overlap sphere over the colliders that
// are registered right now (enabled colliders on active objects), each against a layer mask.
// One per scene, made on first use by scene.System<PhysicsWorld>(); colliders add and remove
// themselves. Colliders are kept in a uniform hash grid over the X-Z plane; a collider whose
// transform moved (Transform::version changed) is re-placed lazily, at the start of the next query
// that can see its layer.
//
// Order of results (docs/physics.md): Raycast returns the nearest hit, the lower collider id on a
// tie; overlaps list colliders in ascending collider id, which is the order they first registered.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"

namespace engine {

class GameObject;
class Scene;
class Transform;

struct RaycastHit {
  Collider* collider = nullptr;
  GameObject* object = nullptr;  // the collider's object
  float distance = 0.f;          // from the origin along the (normalised) direction
  glm::vec3 point{0.f};          // where the ray enters the collider, in world space
};

class PhysicsWorld {
 public:
  static constexpr float kCellSize = 2.f;  // world units per grid cell: a 1-unit vein touches 1-4 cells, a wagon's 0.8 sphere 1-4
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The first collider the ray enters within maxDistance. Colliders that contain the origin are
  // not hit. A zero direction or a negative length finds nothing.
  std::optional<RaycastHit> Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance = kInfinity,
                                    std::uint32_t mask = kAllLayers);

  // Colliders touching the oriented box (half-extents, turned by rotation), in ascending id.
  std::vector<Collider*> OverlapBox(glm::vec3 centre, glm::vec3 halfExtents,
                                    glm::quat rotation = glm::quat(1.f, 0.f, 0.f, 0.f),
                                    std::uint32_t mask = kAllLayers);
  // The same into `results` (cleared first; keep it between frames and nothing is allocated).
  std::size_t OverlapBox(glm::vec3 centre, glm::vec3 halfExtents, glm::quat rotation, std::uint32_t mask,
                         std::vector<Collider*>& results);

  // Colliders touching the sphere, in ascending id.
  std::vector<Collider*> OverlapSphere(glm::vec3 centre, float radius, std::uint32_t mask = kAllLayers);
  std::size_t OverlapSphere(glm::vec3 centre, float radius, std::uint32_t mask, std::vector<Collider*>& results);

  std::size_t colliderCount() const { return _count; }

 private:
  friend class Collider;

  struct CellRect {  // inclusive cell indices; empty when x0 > x1
    int x0 = 1, z0 = 1, x1 = 0, z1 = 0;
    bool empty() const { return x0 > x1 || z0 > z1; }
    bool operator==(const CellRect&) const = default;
  };
  struct Entry {
    Collider* collider = nullptr;  // null while the slot is free
    std::uint32_t id = 0;
    int layer = 0;
    std::uint32_t watchIndex = 0;  // where the entry is in _watch[layer]
    std::uint32_t visit = 0;       // the last query that looked at this entry, so a collider in many cells is tested once
    ColliderShape shape;
    Aabb bounds;
    CellRect cells;      // cells the entry is filed under
    bool large = false;  // too many cells: kept in _large instead, looked at by every query
  };

  // Called by Collider.
  void Register(Collider& collider);
  void Unregister(Collider& collider);
  void ShapeChanged(Collider& collider) { Place(collider._slot); }
  void LayerChanged(Collider& collider);

  // Re-places every entry on the mask's layers whose transform moved. Entries on other layers may
  // stay stale: no query that could see them runs before they are looked at again.
  void Sync(std::uint32_t mask);
  void Place(std::uint32_t slot);  // recomputes the shape and files the entry under its cells
  void File(std::uint32_t slot);
  void Unfile(std::uint32_t slot);
  void Watch(std::uint32_t slot, unsigned version);
  void Unwatch(std::uint32_t slot);
  std::uint32_t NextVisit();
  template <class Test>
  std::size_t Collect(const Aabb& area, std::uint32_t mask, const Test& test, std::vector<Collider*>& results);

  static CellRect CellsOf(const Aabb& bounds);
  static int CellOf(float coordinate);
  std::vector<std::uint32_t>& Bucket(int x, int z) { return _buckets[BucketIndex(x, z)]; }
  static std::size_t BucketIndex(int x, int z);

  // What Sync reads, kept apart from the entries and per layer, so a query reads only its layers.
  struct Watched {
    const Transform* transform = nullptr;
    unsigned version = 0;  // the transform version the entry's shape was computed for
    std::uint32_t slot = 0;
  };

  std::vector<Entry> _entries;  // by slot; a collider keeps its slot while registered
  std::vector<std::uint32_t> _freeSlots;
  std::array<std::vector<Watched>, kLayerCount> _watch;  // the registered colliders of each layer
  // Transform::changeCount() when each layer was last brought up to date; until it changes, nothing
  // on the layer can have moved.
  static constexpr std::uint64_t kNeverSynced = ~std::uint64_t{0};  // no change count reaches it
  std::array<std::uint64_t, kLayerCount> _syncedAt{};
  std::size_t _count = 0;
  std::vector<std::vector<std::uint32_t>> _buckets;  // slots per hashed cell
  std::vector<std::uint32_t> _large;                 // slots of entries too big for the grid
  CellRect _occupied;                                // grows to cover every cell ever filed
  std::uint32_t _nextId = 0;
  std::uint32_t _visit = 0;
};

}  // namespace engine
