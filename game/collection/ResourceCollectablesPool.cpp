#include "game/collection/ResourceCollectablesPool.h"

#include "game/collection/ResourceCollectable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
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
  item->Init(this, inventory, track, uiPartsPool);
  item->Enable();
  return item;
}

void ResourceCollectablesPool::ReturnItem(ResourceCollectable* item) {
  if (!item) return;
  item->Disable();
  pool.push_back(item);
}

std::shared_ptr<engine::Material> ResourceCollectablesPool::GetMaterial(ResourceType resourceType,
                                                                        int visualLevelType) {
  const auto t = static_cast<std::size_t>(resourceType);
  if (t < typeMaterials.size() && visualLevelType >= 0 &&
      static_cast<std::size_t>(visualLevelType) < typeMaterials[t].typeMaterials.size()) {
    const auto& materials =
        typeMaterials[t].typeMaterials[static_cast<std::size_t>(visualLevelType)].materials;
    if (!materials.empty())
      return materials[static_cast<std::size_t>(
          scene().random().Range(0, static_cast<int>(materials.size())))];
  }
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

}  // namespace game
