#pragma once
// The menu button that buys a wagon. Its price table is read at the button's level and, past the
// end of the table, stays at the last entry; it never locks and shows no level. It can be pressed
// only while the train can take another wagon. Its level is the number of wagons bought plus one,
// which its BuyWagon action keeps as its counter; a load rebuilds the counter without making a
// wagon. It refreshes its prices whenever the merge button computes its cost.

#include <cstdint>

#include "game/menu/MenuBuyButton.h"

namespace game {

class BuyWagon;
class MergeMenuButton;

class WagonMenuBuyButton : public MenuBuyButton {
 public:
  MergeMenuButton* _mergeButton = nullptr;
  BuyWagon* _buyWagon = nullptr;
  // A train with no wagon left cannot mine: its next wagon then costs at most what the player
  // has, so nobody is stranded. The game scene turns it on.
  bool _affordableWithoutWagons = false;

  using MenuBuyButton::ShowIfCanAfford;
  void InitButtonAction() override;
  std::int32_t GetCost(int priceIndex) override;
  void ShowIfCanAfford() override;
  void IncreaseLevel() override;
  bool IsMaxLevel() const override;
  void UpdateLevelText() override;
  void SetLevel(std::int32_t level) override;
  void InitializeLevel() override;
  void MergePriceChanged();

 protected:
  void OnInitialize() override;
  void OnDestroy() override;

 private:
  engine::Subscription _wagonsCount, _mergeCost;
  engine::ObjectId _mergeObject{};
};

}  // namespace game
