#pragma once
// The menu button that merges two equal wagons. Its price grows with the merges bought (the first
// entry of each price table times the merges so far, times `_costPerLevelMultiplier`), it never
// locks, and it can be pressed only while the train has a pair to merge: without one it shows the
// inactive look even when the money is there, while its price keeps the normal colour. Every cost
// it computes is announced through OnCostChange (the wagon button refreshes its prices then).

#include <cstdint>

#include "game/menu/MenuBuyButton.h"

namespace game {

class MergeMenuButton : public MenuBuyButton {
 public:
  float _costPerLevelMultiplier = 1.2f;  // each merge costs a fifth more than the merge count alone says
  std::int32_t currentCost = 0;          // the last cost computed
  engine::Event<> OnCostChange;

  using MenuBuyButton::ShowIfCanAfford;
  void InitButtonAction() override;
  void ShowIfCanAfford() override;
  std::int32_t GetCost(int priceIndex) override;
  void IncreaseLevel() override;
  bool IsMaxLevel() const override;

 protected:
  void OnInitialize() override;
  void OnDestroy() override;

 private:
  engine::Subscription _wagonsCount;
};

}  // namespace game
