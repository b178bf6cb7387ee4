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

  // Entry i for level index i (level − 1); the shipped rainbow stands in while no file has been read.
  std::vector<glm::vec4> colors{{0.86f, 0.27f, 0.22f, 1.f}, {0.96f, 0.58f, 0.18f, 1.f}, {0.98f, 0.84f, 0.25f, 1.f},
                                {0.38f, 0.78f, 0.32f, 1.f}, {0.25f, 0.56f, 0.92f, 1.f}, {0.62f, 0.38f, 0.86f, 1.f}};
  std::vector<std::shared_ptr<engine::Material>> materials;  // built from `colors` by BuildMaterials
  std::int32_t ModelsChangeStart = kDefaultModelsChangeStart;

  // One shared "lit" material per colour, so every wagon of a level draws in one instanced call.
  void BuildMaterials();
  // The material of a level index, or null when there is none (the look then stays as it is).
  std::shared_ptr<engine::Material> MaterialAt(std::int32_t levelIndex) const;
};

}  // namespace game
