#include "game/stations/SellingStation.h"

#include <algorithm>

#include <fmt/format.h>

#include "game/collection/Inventory.h"
#include "game/common/GameSounds.h"
#include "game/common/Rounding.h"
#include "game/train/Train.h"
#include "platform/core/Scene.h"
#include "platform/render/WorldText.h"

namespace game {

void SellingStation::Start() {
  TrackBuilding::Start();
  SetUpCost();
}

void SellingStation::SetUpCost() {
  _costLeft = cost;
  UpdateCostText();
}

void SellingStation::Pay() {
  // A fast train does not run the presence test at all, so its countdown stays where it was.
  if (!train || !train->IsInteractable()) return;
  if (!CheckForTrain()) return;
  const ResourceType type = anyResource
                                ? static_cast<ResourceType>(currentResourceIndex % ResourceTypesManager::resourceTypesCount)
                                : Type;
  if (train->inventory && train->inventory->Buy(static_cast<std::int32_t>(type), paymentPart)) {
    _costLeft -= paymentPart;
    UpdateCostText();
    if (_costLeft <= 0) {
      onBought.Raise();
      _purchases = std::min(_purchases + 1, kMaxPurchases);
      if (auto* sounds = scene().Get<GameSounds>()) sounds->Purchased();
      Buy();
      return;
    }
    // The last payment is a whole part too.
    if (_costLeft < paymentPart) _costLeft = paymentPart;
  }
  ++currentResourceIndex;
}

void SellingStation::Restore(std::int32_t purchases, std::int32_t costLeft) {
  const std::int32_t count = std::clamp(purchases, 0, MaxPurchases());
  for (std::int32_t i = 0; i < count; ++i) {
    _purchases = i + 1;
    Replay();
  }
  if (costLeft > 0) _costLeft = std::min(costLeft, cost);
  UpdateCostText();
}

void SellingStation::UpdateCostText() {
  if (costText) costText->text = fmt::format("{}", _costLeft);
}

void SellingStation::ResetCostLeft() {
  _costLeft = cost;
  paymentPart = std::max<std::int32_t>(1, cost / 100);
}

void SellingStation::IncreaseCost() {
  // Past the cap the price stops growing rather than running off the end of an int32.
  const float raised = std::min(costIncreaseModifier * static_cast<float>(cost), static_cast<float>(kMaxCost));
  cost = Rounding::RoundToEven(raised);
}

void SellingStation::UpdateCost() {
  IncreaseCost();
  ResetCostLeft();
  UpdateCostText();
}

void SellingStation::ChangeUpgradeValues() {
  currentResourceIndex = 0;
  currentLvl += 1;
}

}  // namespace game
