/*
 * Keeps idle resource parts in a queue so that the template builds a new one only when none is
 * waiting, and looks up the material, shape and low detail for a part's type and level. A returned
 * part joins the back of the queue, switched off, and GetItem wakes the one at the front.
 * GetMaterial draws a variant index, which has to be passed on to GetMesh for shape and colour to
 * match. The per-frame update serves only debug spawning.
 */
#include "game/collection/ResourceCollectablesPool.h"

#include "game/collection/ResourceCollectable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace game {

ResourceCollectable* ResourceCollectablesPool::GetItem() {
  if (!pool.empty()) {
    ResourceCollectable* item = pool.front();
    item->Enable();
    pool.pop_front();
    return item;
  }
  if (!partTemplate) {
    engine::Log::Error("parts pool: has no part template; no part is made");
    return nullptr;
  }
  ResourceCollectable* item = partTemplate(scene(), &transform());
  if (!item) return nullptr;
  ++createdCount;
  // Init runs once per built part and not on reuse: it adds random amounts to the part's scale,
  // arc height and landing offset, which would pile up if repeated.
  item->Init(this, inventory, track, uiPartsPool);
  item->Enable();
  return item;
}

// Disable stops the part's motions, restores its scale and sets its count back to 1, so a former
// heap is handed out again as a single part. A part must come back once per GetItem; a second
// return would queue it twice.
void ResourceCollectablesPool::ReturnItem(ResourceCollectable* item) {
  if (!item) return;
  item->Disable();
  pool.push_back(item);
}

std::shared_ptr<engine::Material> ResourceCollectablesPool::GetMaterial(ResourceType resourceType,
                                                                        int visualLevelType, int* variant) {
  const auto t = static_cast<std::size_t>(resourceType);
  if (t < typeMaterials.size() && visualLevelType >= 0 &&
      static_cast<std::size_t>(visualLevelType) < typeMaterials[t].typeMaterials.size()) {
    const auto& materials =
        typeMaterials[t].typeMaterials[static_cast<std::size_t>(visualLevelType)].materials;
    if (!materials.empty()) {
      const int index = scene().random().Range(0, static_cast<int>(materials.size()));
      if (variant) *variant = index;
      return materials[static_cast<std::size_t>(index)];
    }
  }
  // One flag serves the whole pool: after the first missing pair is logged, other missing pairs
  // return null without a message.
  if (!_reportedMissing) {
    engine::Log::Error(fmt::format("parts pool: no material for type {} at level {}; the part keeps its look",
                                   static_cast<int>(resourceType), visualLevelType));
    _reportedMissing = true;
  }
  return nullptr;
}

std::shared_ptr<engine::Mesh> ResourceCollectablesPool::GetMesh(ResourceType resourceType) const {
  const auto t = static_cast<std::size_t>(resourceType);
  return t < typeMeshes.size() ? typeMeshes[t] : nullptr;
}

std::shared_ptr<engine::Mesh> ResourceCollectablesPool::GetMesh(ResourceType resourceType, int visualLevelType,
                                                                int variant) const {
  const auto t = static_cast<std::size_t>(resourceType);
  if (t < typeMaterials.size() && visualLevelType >= 0 && variant >= 0 &&
      static_cast<std::size_t>(visualLevelType) < typeMaterials[t].typeMaterials.size()) {
    const auto& meshes = typeMaterials[t].typeMaterials[static_cast<std::size_t>(visualLevelType)].meshes;
    // With an empty mesh list, variant 2 fails the bound (2 < 0) and the type's own mesh is used;
    // a null entry falls back the same way.
    if (static_cast<std::size_t>(variant) < meshes.size() && meshes[static_cast<std::size_t>(variant)])
      return meshes[static_cast<std::size_t>(variant)];
  }
  return GetMesh(resourceType);
}

void ResourceCollectablesPool::ImitateDebugInput() {
  const glm::vec3 at = _pointToSpawn ? _pointToSpawn->position() + _pointToSpawn->forward() : transform().position();
  for (int i = 0; i < _partsPerClick; ++i) {
    ResourceCollectable* part = GetItem();
    if (!part) return;
    part->transform().SetPosition(at);
    part->SetType(ResourceType::SpecialGold, 0, 1.f);
  }
}

std::shared_ptr<engine::Mesh> ResourceCollectablesPool::LowDetailOf(const engine::Mesh* mesh) const {
  for (const auto& [full, low] : lowDetail)
    if (full.get() == mesh) return low;
  return nullptr;
}

// F held: one batch on the first frame; the countdown runs from then on, and once it is below 0
// one batch comes every frame. Any frame without F starts the countdown over. Only a pool given a
// spawn point listens, so one key press does not spawn in both pools.
void ResourceCollectablesPool::Update() {
  if (!_pointToSpawn) return;  // a pool without a spawn point does no debug spawning
  if (!scene().input().KeyHeld("f")) {
    _clicked = false;
    _timeToSpawn = _toSpawnDelay;
    return;
  }
  const bool first = !_clicked;
  _clicked = true;
  if (first) ImitateDebugInput();
  // With a delay of 0.3 and frames of 0.125 s the countdown reads 0.175, 0.05, -0.075: a batch on
  // the first frame, none on the second, then one per frame from the third.
  _timeToSpawn -= scene().time().deltaTime();
  if (!first && _timeToSpawn < 0.f) ImitateDebugInput();
}

}  // namespace game
