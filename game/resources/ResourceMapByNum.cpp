#include "game/resources/ResourceMapByNum.h"

#include <algorithm>

namespace game {

int ResourceMapByNum::GetID(int line) const {
  const int length = std::max(_levelLenght, 1);  // a length of 0 would divide by zero
  return (line - 1) / length;
}

}  // namespace game
