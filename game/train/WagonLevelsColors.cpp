/*
 * Turns the level colours into shared materials and hands them out by zero-based level index.
 */
#include "game/train/WagonLevelsColors.h"

#include "platform/render/Material.h"

namespace game {

void WagonLevelsColors::BuildMaterials() {
  materials.clear();
  for (const glm::vec4& color : colors) materials.push_back(std::make_shared<engine::Material>("lit", color));
}

std::shared_ptr<engine::Material> WagonLevelsColors::MaterialAt(std::int32_t levelIndex) const {
  // Six materials accept 0 to 5; an empty list gives null for every index.
  if (levelIndex < 0 || levelIndex >= static_cast<std::int32_t>(materials.size())) return nullptr;
  return materials[static_cast<std::size_t>(levelIndex)];
}

}  // namespace game
