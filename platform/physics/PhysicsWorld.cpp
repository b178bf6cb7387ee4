#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace engine {

namespace {
constexpr std::size_t kBucketCount = 4096;     // power of two; the 40x40 field fills ~500 cells, so few share a bucket
constexpr std::int64_t kMaxCellsPerEntry = 64;  // a bigger collider (a ground plane) goes to the list every query sees
constexpr float kCellLimit = 1 << 20;           // cell indices are clamped here, so far-off or NaN coordinates stay ints
constexpr float kDirectionEpsilon = 1e-12f;     // squared length below which a direction counts as zero
constexpr float kFlat = 1e-9f;                  // a ray's X or Z below this never crosses a cell boundary

bool ById(const Collider* a, const Collider* b) { return a->id() < b->id(); }
}  // namespace

PhysicsWorld::PhysicsWorld(Scene&) : _buckets(kBucketCount) {}

PhysicsWorld::~PhysicsWorld() {
  // The scene unregisters every collider before its systems go; this only guards the leftovers.
  for (Entry& e : _entries)
    if (e.collider) e.collider->_world = nullptr;
}

// ---- Registration ------------------------------------------------------------------------------

void PhysicsWorld::Register(Collider& collider) {
  if (collider._world) return;
  if (collider._id == 0) collider._id = ++_nextId;
  std::uint32_t slot;
  if (_freeSlots.empty()) {
    slot = static_cast<std::uint32_t>(_entries.size());
    _entries.emplace_back();
  } else {
    slot = _freeSlots.back();
    _freeSlots.pop_back();
    _entries[slot] = Entry{};
  }
  collider._world = this;
  collider._slot = slot;
  Entry& e = _entries[slot];
  e.collider = &collider;
  e.id = collider._id;
  e.layer = collider.layer();
  Watch(slot, 0);
  Place(slot);
  ++_count;
}

void PhysicsWorld::Unregister(Collider& collider) {
  if (collider._world != this) return;
  const std::uint32_t slot = collider._slot;
  Unfile(slot);
  Unwatch(slot);
  _entries[slot].collider = nullptr;
  _freeSlots.push_back(slot);
  collider._world = nullptr;
  --_count;
}

void PhysicsWorld::LayerChanged(Collider& collider) {
  const std::uint32_t slot = collider._slot;
  Entry& e = _entries[slot];
  const unsigned version = _watch[e.layer][e.watchIndex].version;
  Unwatch(slot);
  e.layer = collider.layer();
  Watch(slot, version);
  // It may have moved while its old layer went unread: the new layer must be read again.
  _syncedAt[e.layer] = kNeverSynced;
}

void PhysicsWorld::Watch(std::uint32_t slot, unsigned version) {
  Entry& e = _entries[slot];
  std::vector<Watched>& list = _watch[e.layer];
  e.watchIndex = static_cast<std::uint32_t>(list.size());
  list.push_back({&e.collider->transform(), version, slot});
}

void PhysicsWorld::Unwatch(std::uint32_t slot) {
  const Entry& e = _entries[slot];
  std::vector<Watched>& list = _watch[e.layer];
  list[e.watchIndex] = list.back();
  _entries[list[e.watchIndex].slot].watchIndex = e.watchIndex;
  list.pop_back();
}

// ---- The grid ----------------------------------------------------------------------------------

int PhysicsWorld::CellOf(float coordinate) {
  float cell = std::floor(coordinate / kCellSize);
  if (!(cell > -kCellLimit)) cell = -kCellLimit;  // also catches NaN
  if (!(cell < kCellLimit)) cell = kCellLimit;
  return static_cast<int>(cell);
}

PhysicsWorld::CellRect PhysicsWorld::CellsOf(const Aabb& b) {
  return {CellOf(b.min.x), CellOf(b.min.z), CellOf(b.max.x), CellOf(b.max.z)};
}

std::size_t PhysicsWorld::BucketIndex(int x, int z) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 0x9E3779B1u ^ static_cast<std::uint32_t>(z) * 0x85EBCA77u;
  h ^= h >> 15;
  return h & (kBucketCount - 1);
}

void PhysicsWorld::Place(std::uint32_t slot) {
  Entry& e = _entries[slot];
  Watched& w = _watch[e.layer][e.watchIndex];
  w.version = w.transform->version();
  e.shape = e.collider->WorldShape();
  e.bounds = e.shape.Bounds();
  const CellRect cells = CellsOf(e.bounds);
  const std::int64_t count = (std::int64_t{cells.x1} - cells.x0 + 1) * (std::int64_t{cells.z1} - cells.z0 + 1);
  const bool large = count > kMaxCellsPerEntry;
  if (!e.cells.empty() || e.large) {
    if (e.large == large && (large || e.cells == cells)) return;  // still filed in the right place
    Unfile(slot);
  }
  e.cells = cells;
  e.large = large;
  File(slot);
}

void PhysicsWorld::File(std::uint32_t slot) {
  Entry& e = _entries[slot];
  if (e.large) {
    _large.push_back(slot);
    return;
  }
  for (int z = e.cells.z0; z <= e.cells.z1; ++z)
    for (int x = e.cells.x0; x <= e.cells.x1; ++x) Bucket(x, z).push_back(slot);
  if (_occupied.empty()) {
    _occupied = e.cells;
  } else {
    _occupied.x0 = std::min(_occupied.x0, e.cells.x0);
    _occupied.z0 = std::min(_occupied.z0, e.cells.z0);
    _occupied.x1 = std::max(_occupied.x1, e.cells.x1);
    _occupied.z1 = std::max(_occupied.z1, e.cells.z1);
  }
}

void PhysicsWorld::Unfile(std::uint32_t slot) {
  // One occurrence per cell it was filed under (two cells may share a bucket and hold it twice).
  auto removeOne = [slot](std::vector<std::uint32_t>& list) {
    auto it = std::find(list.begin(), list.end(), slot);
    *it = list.back();
    list.pop_back();
  };
  Entry& e = _entries[slot];
  if (e.large) {
    removeOne(_large);
  } else {
    for (int z = e.cells.z0; z <= e.cells.z1; ++z)
      for (int x = e.cells.x0; x <= e.cells.x1; ++x) removeOne(Bucket(x, z));
  }
  e.cells = {};
  e.large = false;
}

void PhysicsWorld::Sync(std::uint32_t mask) {
  // Reading a transform costs a cache line apiece, so only the mask's layers are read, and only
  // when some transform has moved since the layer was last read.
  const std::uint64_t changes = Transform::changeCount();
  for (std::uint32_t layers = mask; layers != 0; layers &= layers - 1) {
    const int layer = std::countr_zero(layers);
    if (_syncedAt[layer] == changes) continue;
    for (const Watched& w : _watch[layer])
      if (w.transform->version() != w.version) Place(w.slot);
    _syncedAt[layer] = changes;
  }
}

std::uint32_t PhysicsWorld::NextVisit() {
  if (++_visit == 0) {  // wrapped: forget every old mark
    for (Entry& e : _entries) e.visit = 0;
    _visit = 1;
  }
  return _visit;
}

// ---- Overlaps ----------------------------------------------------------------------------------

template <class Test>
std::size_t PhysicsWorld::Collect(const Aabb& area, std::uint32_t mask, const Test& test,
                                  std::vector<Collider*>& results) {
  results.clear();
  Sync(mask);
  const std::uint32_t visit = NextVisit();
  auto consider = [&](std::uint32_t slot) {
    Entry& e = _entries[slot];
    if (e.visit == visit) return;
    e.visit = visit;
    if ((mask >> e.layer & 1u) && e.bounds.Overlaps(area) && test(e.shape)) results.push_back(e.collider);
  };
  for (std::uint32_t slot : _large) consider(slot);
  const CellRect cells = CellsOf(area);
  const int x0 = std::max(cells.x0, _occupied.x0), x1 = std::min(cells.x1, _occupied.x1);
  const int z0 = std::max(cells.z0, _occupied.z0), z1 = std::min(cells.z1, _occupied.z1);
  for (int z = z0; z <= z1; ++z)
    for (int x = x0; x <= x1; ++x)
      for (std::uint32_t slot : Bucket(x, z)) consider(slot);
  std::sort(results.begin(), results.end(), ById);
  return results.size();
}

std::size_t PhysicsWorld::OverlapBox(glm::vec3 centre, glm::vec3 halfExtents, glm::quat rotation, std::uint32_t mask,
                                     std::vector<Collider*>& results) {
  const OrientedBox query = OrientedBox::Make(centre, halfExtents, rotation);
  auto test = [&query](const ColliderShape& s) {
    return s.kind == ColliderShape::Kind::Box ? Overlap(query, s.box) : Overlap(query, s.sphere);
  };
  return Collect(query.Bounds(), mask, test, results);
}

std::vector<Collider*> PhysicsWorld::OverlapBox(glm::vec3 centre, glm::vec3 halfExtents, glm::quat rotation,
                                                std::uint32_t mask) {
  std::vector<Collider*> results;
  OverlapBox(centre, halfExtents, rotation, mask, results);
  return results;
}

std::size_t PhysicsWorld::OverlapSphere(glm::vec3 centre, float radius, std::uint32_t mask,
                                        std::vector<Collider*>& results) {
  const Sphere query{centre, std::abs(radius)};
  auto test = [&query](const ColliderShape& s) {
    return s.kind == ColliderShape::Kind::Box ? Overlap(s.box, query) : Overlap(s.sphere, query);
  };
  return Collect(query.Bounds(), mask, test, results);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(glm::vec3 centre, float radius, std::uint32_t mask) {
  std::vector<Collider*> results;
  OverlapSphere(centre, radius, mask, results);
  return results;
}

// ---- Ray cast ----------------------------------------------------------------------------------

std::optional<RaycastHit> PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                std::uint32_t mask) {
  const float lengthSquared = glm::dot(direction, direction);
  if (!(lengthSquared > kDirectionEpsilon) || !(maxDistance >= 0.f)) return std::nullopt;
  const glm::vec3 dir = direction / std::sqrt(lengthSquared);
  Sync(mask);
  const std::uint32_t visit = NextVisit();

  float bestDistance = maxDistance;
  const Entry* best = nullptr;
  auto consider = [&](std::uint32_t slot) {
    Entry& e = _entries[slot];
    if (e.visit == visit) return;
    e.visit = visit;
    if (!(mask >> e.layer & 1u)) return;
    const std::optional<float> t = e.shape.kind == ColliderShape::Kind::Box
                                       ? RayEnter(origin, dir, bestDistance, e.shape.box)
                                       : RayEnter(origin, dir, bestDistance, e.shape.sphere);
    if (t && (!best || *t < bestDistance || e.id < best->id)) {
      bestDistance = *t;
      best = &e;
    }
  };
  for (std::uint32_t slot : _large) consider(slot);

  // Walk the cells the ray's X-Z shadow crosses (Amanatides and Woo), clipped to the occupied
  // cells, nearest first; stop once the best hit lies before the cell being left.
  if (!_occupied.empty()) {
    float enter = 0.f, exit = maxDistance;
    const float lo[2] = {_occupied.x0 * kCellSize, _occupied.z0 * kCellSize};
    const float hi[2] = {(_occupied.x1 + 1) * kCellSize, (_occupied.z1 + 1) * kCellSize};
    const float o[2] = {origin.x, origin.z};
    const float d[2] = {dir.x, dir.z};
    for (int a = 0; a < 2 && enter <= exit; ++a) {
      if (std::abs(d[a]) < kFlat) {
        if (o[a] < lo[a] || o[a] > hi[a]) exit = -1.f;
        continue;
      }
      float t0 = (lo[a] - o[a]) / d[a], t1 = (hi[a] - o[a]) / d[a];
      if (t0 > t1) std::swap(t0, t1);
      enter = std::max(enter, t0);
      exit = std::min(exit, t1);
    }
    if (enter <= exit) {
      const glm::vec3 start = origin + dir * enter;
      int cell[2] = {std::clamp(CellOf(start.x), _occupied.x0, _occupied.x1),
                     std::clamp(CellOf(start.z), _occupied.z0, _occupied.z1)};
      int step[2];
      float next[2], delta[2];
      for (int a = 0; a < 2; ++a) {
        step[a] = d[a] > 0.f ? 1 : -1;
        if (std::abs(d[a]) < kFlat) {
          next[a] = delta[a] = kInfinity;
        } else {
          next[a] = ((cell[a] + (step[a] > 0 ? 1 : 0)) * kCellSize - o[a]) / d[a];
          delta[a] = kCellSize / std::abs(d[a]);
        }
      }
      for (;;) {
        for (std::uint32_t slot : Bucket(cell[0], cell[1])) consider(slot);
        const int a = next[0] < next[1] ? 0 : 1;
        const float leave = next[a];
        // Strict: a hit exactly on the boundary may tie with a lower id filed in the next cell.
        // An infinite `leave` is a vertical ray, whose one cell has been looked at.
        if ((best && bestDistance < leave) || !(leave <= exit) || leave == kInfinity) break;
        cell[a] += step[a];
        next[a] += delta[a];
        if (cell[0] < _occupied.x0 || cell[0] > _occupied.x1 || cell[1] < _occupied.z0 || cell[1] > _occupied.z1)
          break;
      }
    }
  }

  if (!best) return std::nullopt;
  return RaycastHit{best->collider, &best->collider->gameObject(), bestDistance, origin + dir * bestDistance};
}

}  // namespace engine
