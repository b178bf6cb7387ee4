#pragma once
// The looks of the wagon levels: one level colour (a shared material) per level below
// ModelsChangeStart, and from that level index on one of a cycle of special models. Read from
// assets/config/wagons.json with the wagon configuration; WagonVisual applies it.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec4.hpp>

namespace engine {
class Material;
}

namespace game {

class WagonLevelsColors {
 public:
  static constexpr std::int32_t kDefaultModelsChangeStart = 6;  // six coloured levels, then the special models

  std::vector<glm::vec4> colors;                            // entry i for level index i (level − 1)
  std::vector<std::shared_ptr<engine::Material>> materials;  // built from `colors` by BuildMaterials
  std::int32_t ModelsChangeStart = kDefaultModelsChangeStart;

  // One shared "lit" material per colour, so every wagon of a level draws in one instanced call.
  void BuildMaterials();
  // The material of a level index, or null when there is none (the look then stays as it is).
  std::shared_ptr<engine::Material> MaterialAt(std::int32_t levelIndex) const;
};

}  // namespace game
