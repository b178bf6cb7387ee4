/*
 * Prices the next wagon and decides whether it can be bought. A change in the train's wagon count
 * runs ShowIfCanAfford, which refreshes the price, then asks CanBuy and sets the interactable flag
 * and overlay from the answer; a merge cost change calls UpdatePrice alone. GetCost turns the
 * current level into a table entry, and SetLevel ends by copying the level into the BuyWagon
 * counter.
 */
#include "game/menu/WagonMenuBuyButton.h"

#include <algorithm>

#include "game/collection/Inventory.h"
#include "game/common/Rounding.h"
#include "game/menu/BuyWagon.h"
#include "game/menu/MergeMenuButton.h"
#include "game/menu/UpgradesConfig.h"
#include "game/menu/UpgradesSpritesController.h"
#include "game/train/Train.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace game {

void WagonMenuBuyButton::OnInitialize() {
  MenuBuyButton::OnInitialize();
  if (train) _wagonsCount = train->wagonsCountChange.Subscribe([this](int) { ShowIfCanAfford(); });
  if (_mergeButton) {
    _mergeObject = _mergeButton->gameObject().id();
    _mergeCost = _mergeButton->OnCostChange.Subscribe([this] { MergePriceChanged(); });
  }
}

void WagonMenuBuyButton::OnDestroy() {
  LeaveWagonCount(_wagonsCount);
  // The merge button's object may be destroyed first, leaving a non-null but dangling pointer, so
  // its stored id is looked up before the pointer is used.
  if (_mergeCost && _mergeButton && scene().Find(_mergeObject)) _mergeButton->OnCostChange.Unsubscribe(_mergeCost);
  MenuBuyButton::OnDestroy();
}

void WagonMenuBuyButton::InitButtonAction() {}  // a wagon purchase needs no values

void WagonMenuBuyButton::MergePriceChanged() { UpdatePrice(); }

std::int32_t WagonMenuBuyButton::GetCost(int priceIndex) {
  const auto& table = buttonInfo.priceList[static_cast<std::size_t>(priceIndex)].values;
  if (table.empty()) return 0;
  // Level 1 reads entry 0; with three entries, level 5 gives entry 4, which is cut to 2.
  const auto entry = static_cast<std::size_t>(std::max(currentLevel - 1, 0));
  // Past its end the table keeps charging its last entry.
  const std::int32_t cost = Rounding::RoundToEven(static_cast<float>(table[std::min(entry, table.size() - 1)]));
  if (_affordableWithoutWagons && train && train->wagons.empty() && train->inventory) {
    const auto& price = buttonInfo.priceList[static_cast<std::size_t>(priceIndex)];
    const float have = train->inventory->GetAmount(price.resourceID);
    // Rounding down keeps the price within reach: with 7.8 held and a cost of 10, it becomes 7. A
    // negative amount gives 0.
    if (have < static_cast<float>(cost)) return std::max<std::int32_t>(0, static_cast<std::int32_t>(have));
  }
  return cost;
}

void WagonMenuBuyButton::ShowIfCanAfford() {
  UpdatePrice();  // the price follows the money while the train has no wagon
  const bool canAfford = CanBuy();
  SetPriceAffordState(canAfford);
  _interactable = canAfford && train && train->CanTakeMoreWagons() && !Restricted();
  if (_overlay) _overlay->Activate(_interactable);
}

void WagonMenuBuyButton::IncreaseLevel() { MenuBuyButton::IncreaseLevel(); }

bool WagonMenuBuyButton::IsMaxLevel() const { return false; }

void WagonMenuBuyButton::UpdateLevelText() {}  // the wagon button shows no level

void WagonMenuBuyButton::SetLevel(std::int32_t level) {
  Initialize();
  // Clamped before the calls below, so a stored 0 becomes level 1 in the counter too.
  currentLevel = std::clamp<std::int32_t>(level, 1, UpgradesConfig::kMaxLevels);
  UpdateLevel();
  InitializeLevel();
}

void WagonMenuBuyButton::InitializeLevel() {
  // The wagons themselves come back through the wagon factory; only the counter is rebuilt.
  if (!_buyWagon) return;
  _buyWagon->_wagonsBought = currentLevel;
  _buyWagon->CountSpawnLevel();
}

}  // namespace game
