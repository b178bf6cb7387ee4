#pragma once
// A single amount for one resource id, with the same add, buy and afford operations as the
// inventory and a counter on the display. It raises no event and is not saved; the `type`
// arguments select nothing, as there is only the one amount.

#include "platform/core/Component.h"

namespace game {

class InventoryDisplay;

class GoldInventory : public engine::Component {
 public:
  InventoryDisplay* panel = nullptr;
  float _startValue = 0.f;
  int resourceId = 4;  // the resource id its counter shows (SpecialGold)

  float amount() const { return _amount; }

  void AddResource(int type, float count);
  bool Buy(int type, int cost);  // refused, it changes nothing
  bool CanAfford(int /*type*/, int cost) const { return _amount - static_cast<float>(cost) >= 0.f; }

 protected:
  void Start() override;  // the amount starts at _startValue and its counter appears

 private:
  float _amount = 0.f;
};

}  // namespace game
