/*
 * Hands a purchase to the train's merge; without a train it does nothing.
 */
#include "game/menu/MergeWagons.h"

#include "game/train/Train.h"

namespace game {

void MergeWagons::Buy(std::int32_t) {
  if (train) train->Merge();
}

}  // namespace game
