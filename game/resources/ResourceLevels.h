#pragma once
// The vein templates of one vein level, indexed by a layout's ResourceId: each entry names a scene
// template that builds one vein. The resource spawner holds one group per level and copies the
// template a layout cell names.

#include <string>
#include <vector>

namespace game {

struct ResourceLevels {
  std::vector<std::string> resources;  // scene template names, index: ResourceId
};

}  // namespace game
