#pragma once
// A purchase station that raises how many wagons of one level the train may carry.

#include <cstdint>

#include "game/stations/SellingStation.h"

namespace game {

class TrainMaxWagonsUpgradeStation : public SellingStation {
 public:
  std::int32_t valueToAdd = 1;  // wagons added to the train's limit per purchase

 protected:
  void Buy() override;
};

}  // namespace game
