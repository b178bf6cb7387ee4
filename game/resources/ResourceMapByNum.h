#pragma once
// A map that groups line numbers into levels of a fixed length: lines 1 to 5 are 0, 6 to 10 are 1,
// and so on with the default length. The level editor uses it to give rings further out a higher
// vein level.

#include "game/resources/ResourceMap.h"

namespace game {

class ResourceMapByNum : public ResourceMap {
 public:
  int _levelLenght = 5;  // lines per level

  using ResourceMap::GetID;
  // (line - 1) / _levelLenght, truncated toward zero; line 0 gives 0. A length below 1 counts as 1.
  int GetID(int line) const override;
};

}  // namespace game
