#pragma once
// The look of resource parts, read from assets/config/parts.json: per resource type and visual
// level a list of colours (each becomes a material; a part draws one at random), one small mesh
// per type (a log, a stone, a crystal, a coin, a gem) so parts read by shape as well as colour, and
// the plain part template the pools make parts from. Fill hands all of it to a pool. Every type
// and level the vein templates throw must be listed: nothing can stand in for a missing one.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/collection/ResourceCollectablesPool.h"
#include "game/common/ResourceType.h"
#include "platform/content/ContentFault.h"

namespace engine {
class ContentReader;
class Mesh;
}  // namespace engine

namespace game {

class VeinTemplates;

class PartTemplates {
 public:
  static constexpr int kVersion = 1;
  static constexpr const char* kFile = "config/parts.json";  // relative to the assets folder
  static constexpr int kMaxLevels = 16;                      // visual levels; the vein templates use 0 to 15
  static constexpr int kMaxVariants = 8;                     // colours per level; more shows nothing new

  // Reads the file; with `veins`, also refuses every (type, visual level) a vein template throws
  // that the file does not list.
  static PartTemplates Load(const std::filesystem::path& file,
                            std::vector<engine::ContentFault>* faults = nullptr,
                            const VeinTemplates* veins = nullptr);
  static PartTemplates Parse(std::string_view text, const std::string& fileName,
                             std::vector<engine::ContentFault>* faults = nullptr,
                             const VeinTemplates* veins = nullptr);

  float size = 0.28f;                                                   // world units across a part
  std::vector<ResourceCollectablesPool::PartsMaterials> typeMaterials;  // by ResourceType, then visual level
  std::vector<std::shared_ptr<engine::Mesh>> typeMeshes;                // by ResourceType

  bool Covers(ResourceType type, int visualLevel) const;
  // The plain part: a ResourceCollectable with a renderer and a sphere collider on the parts' layer.
  ResourceCollectablesPool::Template PlainPart() const;
  // Gives `pool` the plain part template, the materials and the meshes.
  void Fill(ResourceCollectablesPool& pool) const;

 private:
  static PartTemplates Read(engine::ContentReader& reader, std::vector<engine::ContentFault>* faults,
                            const VeinTemplates* veins);
  void BuildMeshes();
};

}  // namespace game
