#pragma once
// The icon of each resource type on the HUD's counters, indexed by the ResourceType value: a
// sprite in a colour over a backing shape in a darker one (a coin's rim, a gem's facets). The
// shipped look is in code and in assets/config/hud.json, which may change any of it; the inventory
// panel gives every counter it makes its type's icon.

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "game/common/ResourceType.h"
#include "platform/content/ContentFault.h"

namespace engine {
class ContentReader;
class Image;
}  // namespace engine

namespace game {

class InventoryIcons {
 public:
  static constexpr int kVersion = 1;
  static constexpr const char* kFile = "config/hud.json";  // under the assets folder

  struct Icon {
    std::string sprite;            // the front shape (docs/sprites.md)
    glm::vec4 color{1.f};
    std::string back;              // the shape behind it, drawn full size
    glm::vec4 backColor{1.f};
    float inset = 0.f;             // share of the icon's size the front shape is drawn inside its back (0 to 0.4)
  };

  // The shipped icons: a gold coin, a log, a boulder, an ore lump and a gold gem.
  InventoryIcons();

  std::array<Icon, ResourceTypesManager::resourceTypesCount> images;

  // The icon of `type`; the money's coin for a type outside the table.
  const Icon& Get(int type) const;
  // Puts `type`'s icon on the front image (inset into its parent's rectangle when it has a
  // RectTransform) and on the backing image behind it, when there is one.
  void Apply(int type, engine::Image* back, engine::Image& front) const;

  // Reads the file through the content reader; a missing or rejected entry is one line naming the
  // file and the entry, and the shipped icon stands in.
  static InventoryIcons Load(const std::filesystem::path& file, std::vector<engine::ContentFault>* faults = nullptr);
  static InventoryIcons Parse(std::string_view text, const std::string& fileName,
                              std::vector<engine::ContentFault>* faults = nullptr);

 private:
  static InventoryIcons Read(engine::ContentReader& reader, std::vector<engine::ContentFault>* faults);
};

}  // namespace game
