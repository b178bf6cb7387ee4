#pragma once
// A purchase station that raises the train's top speed. Every purchase adds valueToAdd; from level
// stepToMultiply on, each purchase also shrinks the increment by `multiplier`, so the speed the
// station sells levels off.

#include "game/stations/SellingStation.h"

namespace game {

class TrainSpeedUpgradeStation : public SellingStation {
 public:
  float valueToAdd = 1.4f;     // top speed added by the next purchase
  float stepToMultiply = 10.f;  // the level from which the increment shrinks
  float multiplier = 0.5f;     // factor on the increment per purchase from that level on

  // Raises the level and, from stepToMultiply on, shrinks the increment; then the next price.
  void ChangeUpgradeValues() override;

 protected:
  void Buy() override;
  // The top speed bought is saved with the train: only the level, the increment and the price.
  void Replay() override { ChangeUpgradeValues(); }
};

}  // namespace game
