#pragma once
// One kind of part something in the game throws: its type and visual level, and who throws it in
// words for a fault line ("template 2 of level 0 in config/veins.json"). The part looks must
// cover every one; the vein templates list theirs (VeinTemplates::PartsThrown).

#include <string>

#include "game/common/ResourceType.h"

namespace game {

struct ThrownPart {
  ResourceType type = ResourceType::Wood;
  int typeLevel = 0;
  std::string thrownBy;
};

}  // namespace game
