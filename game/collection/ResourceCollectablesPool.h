#pragma once
// Where resource parts come from and go back to: GetItem hands out an idle part (oldest returned
// first) or makes a new one from the part template, ReturnItem takes one back. It also holds the
// look of parts: a list of materials per resource type and visual level (one is drawn at random at
// every SetType) and a few meshes per type, so a part reads by its shape as well as its colour,
// each with a cheaper low detail for a part a few pixels across.
// The scene has one pool for ordinary veins and one for gold veins; PartTemplates fills them. While
// F is held the pool spawns debug parts in front of `_pointToSpawn`.

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "game/common/ResourceType.h"
#include "platform/core/Component.h"
#include "platform/core/RingQueue.h"

namespace engine {
class Material;
class Mesh;
class Transform;
}  // namespace engine

namespace game {

class FlyingPartsUI;
class Inventory;
class ResourceCollectable;
class TeckTrack;

class ResourceCollectablesPool : public engine::Component {
 public:
  // The materials of one type at one visual level, each with the shape it goes with (none: the
  // type's own shape).
  struct ResourcesPartsMaterials {
    std::vector<std::shared_ptr<engine::Material>> materials;
    std::vector<std::shared_ptr<engine::Mesh>> meshes;  // beside `materials`, or empty
  };
  // The materials of one type, indexed by visual level.
  struct PartsMaterials {
    std::vector<ResourcesPartsMaterials> typeMaterials;
  };

  // Builds one part object under `parent` (a plain part or a gold one).
  using Template = std::function<ResourceCollectable*(engine::Scene&, engine::Transform* parent)>;

  Template partTemplate;
  Inventory* inventory = nullptr;
  TeckTrack* track = nullptr;
  FlyingPartsUI* uiPartsPool = nullptr;
  std::vector<PartsMaterials> typeMaterials;  // indexed by ResourceType
  std::vector<std::shared_ptr<engine::Mesh>> typeMeshes;  // indexed by ResourceType; may be empty
  // Each shape with its low detail, drawn while a part's bounding sphere is under kLowDetailBelowPixels.
  std::vector<std::pair<std::shared_ptr<engine::Mesh>, std::shared_ptr<engine::Mesh>>> lowDetail;
  static constexpr float kLowDetailBelowPixels = 6.f;  // the camera's nearest zoom shows parts at about 8
  engine::RingQueue<ResourceCollectable*> pool;  // idle parts, oldest first
  int createdCount = 0;

  // Debug spawning (key F, or ImitateDebugInput from an on-screen control).
  engine::Transform* _pointToSpawn = nullptr;  // parts appear one unit in front of it
  int _partsPerClick = 1;
  float _toSpawnDelay = 0.3f;  // seconds F must be held before a batch comes every frame
  float _timeToSpawn = 0.3f;
  bool _clicked = false;

  ResourceCollectable* GetItem();
  void ReturnItem(ResourceCollectable* item);
  // A random material of the type and level; null (reported once) when the table has none. The
  // drawn index goes to `variant` when asked, so the shape can follow it.
  std::shared_ptr<engine::Material> GetMaterial(ResourceType resourceType, int visualLevelType,
                                                int* variant = nullptr);
  // The type's own shape; with a level and the drawn index, the shape that material goes with.
  std::shared_ptr<engine::Mesh> GetMesh(ResourceType resourceType) const;
  std::shared_ptr<engine::Mesh> GetMesh(ResourceType resourceType, int visualLevelType, int variant) const;
  // The low detail of one of the shapes; null for a mesh without one.
  std::shared_ptr<engine::Mesh> LowDetailOf(const engine::Mesh* mesh) const;
  // Spawns one debug batch: `_partsPerClick` special gold parts in front of `_pointToSpawn`.
  void ImitateDebugInput();

 protected:
  void Update() override;

 private:
  bool _reportedMissing = false;
};

}  // namespace game
