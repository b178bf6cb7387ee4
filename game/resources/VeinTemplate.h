#pragma once
// The settings of one vein template, one per (vein level, ResourceId): what it yields, how it
// looks (its model kind, colours and size), how it plays (stage count, parts, multipliers, squash)
// and the random variation each copy gets. VeinTemplates reads them from assets/config/veins.json
// and builds the shared meshes; the record itself is plain data.

#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "game/common/ResourceType.h"

namespace engine {
class Material;
class Mesh;
}  // namespace engine

namespace game {

struct VeinTemplate {
  enum class Model {
    Tree,
    Rock,
    Ore,
    Gold
  };  // the silhouette: tall and pointed, low and round, spiky, blocky

  // ---- Settings ------------------------------------------------------------------------------------
  std::string kind;  // the name of its kind in veins.json ("tree")
  Model model = Model::Tree;
  ResourceType type = ResourceType::Wood;
  int typeLevel = 0;                       // visual level of the parts it throws
  int stageCount = 4;                      // damage stages, most damaged first
  glm::vec3 primary{0.3f, 0.6f, 0.25f};    // the main colour (leaves, stone, crystals, gold)
  glm::vec3 secondary{0.45f, 0.3f, 0.2f};  // the second colour (trunk, base rock)
  glm::vec4 destroyParticlesColor{1.f};
  float size = 0.8f;    // footprint in cells
  float height = 1.2f;  // model height in world units at scale 1
  float durabilityMultiplier = 1.f;
  float valueMultiplier = 1.f;
  int totalPartsToDrop = 12;
  float timeToShake = 0.25f;  // seconds of one squash
  glm::vec3 scaleFactor{-0.1f, 0.2f, -0.1f};
  float glow = 0.f;            // constant glow strength of its material (gold shimmers)
  float randomHeight = 0.f;    // scale units
  float randomPosition = 0.f;  // local distance units
  float randomRotation = 0.f;  // degrees

  // The maximum durability a vein of this template gets from a durability table value, as
  // ResourceVein::SetDurability computes it; the tables must keep it at 1 or more.
  int MaxDurabilityFor(int tableValue) const {
    return static_cast<int>(durabilityMultiplier * static_cast<float>(tableValue));
  }

  // ---- Built by VeinTemplates::Build ---------------------------------------------------------------
  std::vector<std::shared_ptr<engine::Mesh>> stageMeshes;  // one per stage, shared by every copy
  std::vector<std::shared_ptr<engine::Mesh>> stageLowDetail;   // the same in low detail
  std::vector<std::shared_ptr<engine::Mesh>> stageTinyDetail;  // and in tiny detail; null where low is as cheap
  std::vector<glm::vec3> partsPositions;                   // one per stage, in the visual's space
  std::shared_ptr<engine::Material> material;              // shared by every copy of the same glow
};

}  // namespace game
