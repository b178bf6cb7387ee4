#pragma once
// Where resource parts come from and go back to: GetItem hands out an idle part (oldest returned
// first) or makes a new one from the part template, ReturnItem takes one back. It also holds the
// look of parts: a list of materials per resource type and visual level (one is drawn at random at
// every SetType) and one mesh per type, so a part reads by its shape as well as its colour. The
// scene has one pool for ordinary veins and one for gold veins; PartTemplates fills them.

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "game/common/ResourceType.h"
#include "platform/core/Component.h"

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
  // The materials of one type at one visual level.
  struct ResourcesPartsMaterials {
    std::vector<std::shared_ptr<engine::Material>> materials;
  };
  // The materials of one type, indexed by visual level.
  struct PartsMaterials {
    std::vector<ResourcesPartsMaterials> typeMaterials;
  };

  // Builds one part object under `parent` (a plain part, or later a gold one).
  using Template = std::function<ResourceCollectable*(engine::Scene&, engine::Transform* parent)>;

  Template partTemplate;
  Inventory* inventory = nullptr;
  TeckTrack* track = nullptr;
  FlyingPartsUI* uiPartsPool = nullptr;
  std::vector<PartsMaterials> typeMaterials;              // indexed by ResourceType
  std::vector<std::shared_ptr<engine::Mesh>> typeMeshes;  // indexed by ResourceType; may be empty
  std::deque<ResourceCollectable*> pool;                  // idle parts, oldest first
  int createdCount = 0;

  ResourceCollectable* GetItem();
  void ReturnItem(ResourceCollectable* item);
  // A random material of the type and level; null (reported once) when the table has none.
  std::shared_ptr<engine::Material> GetMaterial(ResourceType resourceType, int visualLevelType);
  std::shared_ptr<engine::Mesh> GetMesh(ResourceType resourceType) const;

 private:
  bool _reportedMissing = false;
};

}  // namespace game
