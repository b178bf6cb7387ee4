#pragma once
// A purchase station that sells a building: once its price is paid, the building named by
// SellingBuilding (a scene template) goes up where the station stood, on the same track at the
// same fraction of its spline, and the station itself is gone.

#include <string>

#include "game/stations/SellingStation.h"

namespace game {

class BuildingSellingStation : public SellingStation {
 public:
  std::string SellingBuilding;  // the scene template of the track building that replaces the station

 protected:
  void Buy() override;
  std::int32_t MaxPurchases() const override { return 1; }
};

}  // namespace game
