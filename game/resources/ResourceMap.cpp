#include "game/resources/ResourceMap.h"

namespace game {

int ResourceMap::GetID(int /*x*/, int /*y*/) const { return 0; }
int ResourceMap::GetID(int /*line*/) const { return 0; }

}  // namespace game
