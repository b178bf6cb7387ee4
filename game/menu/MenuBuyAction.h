#pragma once
// What a menu purchase does once the button has spent the price: each kind turns the level being
// bought into an effect on the train (a higher top speed, a larger hold, a new wagon, a merge, ...).
// The button hands over the upgrade's value table before the first purchase.

#include <cstdint>

#include "game/common/UpgradeValues.h"
#include "platform/core/Component.h"

namespace game {

class MenuBuyAction : public engine::Component {
 public:
  UpgradeValues values;

  // Runs the purchase of `level`, the button's level before its increase.
  virtual void Buy(std::int32_t level) = 0;
  void SetUpgradeValues(const UpgradeValues& upgradeValues) { values = upgradeValues; }
};

}  // namespace game
