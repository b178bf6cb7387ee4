#pragma once
// The look of resource parts, read from assets/config/parts.json: per resource type and visual
// level a list of variants, each a colour (it becomes a material; a part draws one at random) and
// a named low-poly shape (a log, a plank, a stone, a crystal, a coin, a gem...), so parts of one
// kind vary and read by shape as well as colour; the gold parts' outline; and the two part
// templates the pools make parts from, plain and gold. Every type and level the vein templates
// throw must be listed: nothing can stand in for a missing one.

#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "game/collection/ResourceCollectablesPool.h"
#include "game/collection/ThrownPart.h"
#include "game/common/ResourceType.h"
#include "platform/content/ContentFault.h"

namespace engine {
class ContentReader;
class Mesh;
}  // namespace engine

namespace game {

class PartTemplates {
 public:
  static constexpr int kVersion = 1;
  static constexpr const char* kFile = "config/parts.json";  // relative to the assets folder
  static constexpr int kMaxLevels = 16;                      // visual levels; the vein templates use 0 to 15
  static constexpr int kMaxVariants = 8;                     // colours per level; more shows nothing new

  // Reads the file; with `thrown`, also refuses every (type, visual level) thrown there that the
  // file does not list (the vein templates' list: VeinTemplates::PartsThrown).
  static PartTemplates Load(const std::filesystem::path& file,
                            std::vector<engine::ContentFault>* faults = nullptr,
                            const std::vector<ThrownPart>* thrown = nullptr);
  static PartTemplates Parse(std::string_view text, const std::string& fileName,
                             std::vector<engine::ContentFault>* faults = nullptr,
                             const std::vector<ThrownPart>* thrown = nullptr);

  // The shapes a variant may name, each built from `size`.
  static constexpr const char* kShapeNames[] = {"coin",  "coins", "nugget",  "log",   "plank",   "branch",
                                                "stone", "slab",  "pebbles", "crystal", "shard", "cluster",
                                                "gem",   "drop"};
  static constexpr int kShapeCount = static_cast<int>(std::size(kShapeNames));

  // The gold parts' outline: a see-through shell around the part that grows with the width.
  struct Outline {
    glm::vec3 color{1.f, 0.93f, 0.45f};
    float opacity = 0.45f;  // a glow, not a cover: the coin shows through
    float growth = 0.45f;   // the shell is 1 + growth × width times the part's size
  };

  float size = 0.28f;                                                   // world units across a part
  float goldGlow = 0.15f;                                               // how much gold and gems shine
  Outline outline;
  std::vector<ResourceCollectablesPool::PartsMaterials> typeMaterials;  // by ResourceType, then visual level
  std::vector<std::shared_ptr<engine::Mesh>> typeMeshes;                // by ResourceType: the type's own shape
  std::vector<std::shared_ptr<engine::Mesh>> shapes;                    // by kShapeNames
  std::vector<std::shared_ptr<engine::Mesh>> lowShapes;                 // beside `shapes`: the same outline, cheaper

  bool Covers(ResourceType type, int visualLevel) const;
  // The plain part: a ResourceCollectable with a renderer and a sphere collider on the parts' layer.
  ResourceCollectablesPool::Template PlainPart() const;
  // The gold part: a GoldCollectable with the same, plus its outline shell as a child.
  ResourceCollectablesPool::Template GoldPart() const;
  // Gives `pool` the plain part template (the gold one with `gold`), the materials and the meshes.
  void Fill(ResourceCollectablesPool& pool, bool gold = false) const;

 private:
  static PartTemplates Read(engine::ContentReader& reader, std::vector<engine::ContentFault>* faults,
                            const std::vector<ThrownPart>* thrown);
  void BuildShapes();
  static std::vector<engine::Mesh> Shapes(float size, bool low);
};

}  // namespace game
