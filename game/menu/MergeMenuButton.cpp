#include "game/menu/MergeMenuButton.h"

#include <algorithm>
#include <cstdint>

#include "game/common/Rounding.h"
#include "game/menu/UpgradesConfig.h"
#include "game/menu/UpgradesSpritesController.h"
#include "game/train/Train.h"

namespace game {

void MergeMenuButton::OnInitialize() {
  MenuBuyButton::OnInitialize();
  if (train) _wagonsCount = train->wagonsCountChange.Subscribe([this](int) { ShowIfCanAfford(); });
  ShowIfCanAfford();
}

void MergeMenuButton::OnDestroy() {
  LeaveWagonCount(_wagonsCount);
  MenuBuyButton::OnDestroy();
}

void MergeMenuButton::InitButtonAction() {}  // the merge needs no values

std::int32_t MergeMenuButton::GetCost(int priceIndex) {
  const auto& table = buttonInfo.priceList[static_cast<std::size_t>(priceIndex)].values;
  const std::int32_t base = table.empty() ? 0 : table.front();
  if (currentLevel <= 1) {
    currentCost = base;
  } else {
    // The merge count times the base is a whole number, scaled in single precision and rounded to
    // the nearest, halves to even: 100 gives 100, 120, 240, 360, ...
    // The product is taken in 64 bits and the price stops at the price tables' cap, so a long game
    // never wraps it into a negative price.
    const std::int64_t product = std::int64_t{base} * (currentLevel - 1);
    const float scaled = _costPerLevelMultiplier * static_cast<float>(product);
    currentCost = Rounding::RoundToEven(std::clamp(scaled, 0.f, static_cast<float>(UpgradesConfig::kMaxCost)));
  }
  OnCostChange.Raise();
  return currentCost;
}

void MergeMenuButton::ShowIfCanAfford() {
  const bool canAfford = CanBuy();
  SetPriceAffordState(canAfford);
  int mergingLevel = 0, forMerge = 0, toMerge = 0;
  _interactable = canAfford && train && train->CanMerge(mergingLevel, forMerge, toMerge) && !Restricted();
  if (_overlay) _overlay->Activate(_interactable);
}

void MergeMenuButton::IncreaseLevel() { MenuBuyButton::IncreaseLevel(); }

bool MergeMenuButton::IsMaxLevel() const { return false; }  // its level counts the merges bought plus one

}  // namespace game
