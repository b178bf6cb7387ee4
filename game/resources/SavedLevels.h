#pragma once
// The layouts the level editor saved in the data folder (<data folder>/Resources/Levels/), as text
// resources with the same path rules as the shipped ones. The game scene keeps one on a scene
// object so the resource spawner can look there before the assets for as long as the scene lives.

#include <filesystem>

#include "platform/app/TextResources.h"
#include "platform/core/Component.h"

namespace game {

class SavedLevels : public engine::Component {
 public:
  explicit SavedLevels(std::filesystem::path dataFolder) : resources(std::move(dataFolder)) {}

  engine::TextResources resources;  // rooted at the data folder: "Levels/X" is Resources/Levels/X.txt there
};

}  // namespace game
